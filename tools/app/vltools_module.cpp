// vltools.vmx: the module's one application object. The command exports
// come with the feature libraries the module links whole.
#include "app/vmx_app.h"

namespace {
CVMXApp theApp;
}
