// The plug-in's one store of part databases, built and destroyed with the
// module's static objects.
#include "dispatch/partdb/db_pointer_store.h"

namespace {
DBPointerStore partDatabases;
}
