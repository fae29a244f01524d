# The features of the tool module vltools.vmx.
#
# A feature is a folder tools/<feature>/ with a CMakeLists.txt; the build
# finds it (tools/CMakeLists.txt adds every such folder but shared/ and
# app/) and the folder declares itself with one call:
#
# vl_feature(<feature> SOURCES ... [LIBS ...] [RESOURCES <fragment>...])
#   The feature's library vl_<feature> (static, include root tools/, linking
#   vltools_app and LIBS), linked whole into vltools.vmx: nothing in the
#   module references the command exports, which must stay. RESOURCES are
#   the feature's resource fragments (strings, dialogs, menus: the resource
#   text of the platform, beside the feature's code); the build assembles
#   all fragments into vltools.vlr in the run folder, and a resource two
#   fragments define fails the build.
#
# vl_feature_uses(<feature> <other feature>...)
#   A feature whose code calls another feature's (one way only) links that
#   feature's library; in vltools.vmx, which links every feature whole
#   already, the link is left out (a second, plain link of the same library
#   is refused there).
#
# vl_tools_resource_module() (called by tools/ once every feature is added)
#   assembles vltools.vlr from the fragments in the order the features were
#   added, the module application's own first.

find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(vl_feature feature)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;RESOURCES" ${ARGN})
  set(lib vl_${feature})
  add_library(${lib} STATIC ${F_SOURCES})
  target_include_directories(${lib} PUBLIC ${PROJECT_SOURCE_DIR}/tools)
  target_link_libraries(${lib} PUBLIC vltools_app ${F_LIBS})
  target_link_libraries(vltools_vmx PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  vl_tools_resources(${F_RESOURCES})
endfunction()

function(vl_feature_uses feature)
  foreach(other ${ARGN})
    target_link_libraries(vl_${feature} PUBLIC
      "$<$<NOT:$<STREQUAL:$<TARGET_PROPERTY:NAME>,vltools_vmx>>:vl_${other}>")
  endforeach()
endfunction()

# vl_tools_resources(<fragment>...): fragments of vltools.vlr (a feature's
# are given with vl_feature).
function(vl_tools_resources)
  foreach(fragment ${ARGN})
    get_filename_component(fragment ${fragment} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY VL_TOOLS_RESOURCE_FRAGMENTS ${fragment})
  endforeach()
endfunction()

function(vl_tools_resource_module)
  get_property(fragments GLOBAL PROPERTY VL_TOOLS_RESOURCE_FRAGMENTS)
  set(output ${VL_RUN_DIR}/vltools.vlr)
  set(script ${PROJECT_SOURCE_DIR}/cmake/assemble_resources.py)
  add_custom_command(OUTPUT ${output}
    COMMAND Python3::Interpreter ${script} ${output} ${fragments}
    DEPENDS ${fragments} ${script}
    COMMENT "Assembling vltools.vlr from the features' resource fragments"
    VERBATIM)
  add_custom_target(vltools_vlr ALL DEPENDS ${output})
  add_dependencies(vltools_vmx vltools_vlr)
endfunction()
