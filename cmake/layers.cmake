# The layers of the tree and the check that keeps them.
#
# vlcore (core/) and vltools (tools/) meet only in the module interface
# (interface/): neither plug-in includes or links the other's code, and the
# interface reaches neither. vl_write_target_graph() writes every target of
# the build with its folder, its link libraries and its include folders to
# <build>/layers/targets.txt; the test Layers.PluginsMeetOnlyInTheInterface
# (tests/layers/) reads it together with the #include lines of the sources.

function(_vl_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _vl_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(vl_write_target_graph)
  _vl_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(lines "")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    get_target_property(dir ${t} SOURCE_DIR)
    file(RELATIVE_PATH dir ${PROJECT_SOURCE_DIR} ${dir})
    set(links "")
    set(includes "")
    foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(v ${t} ${prop})
      if(v)
        list(APPEND links ${v})
      endif()
    endforeach()
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(v ${t} INCLUDE_DIRECTORIES)
      if(v)
        list(APPEND includes ${v})
      endif()
    endif()
    get_target_property(v ${t} INTERFACE_INCLUDE_DIRECTORIES)
    if(v)
      list(APPEND includes ${v})
    endif()
    # One record a line: name, folder, link items, include folders; the
    # fields apart by a tab, the items of a field by "|".
    string(REPLACE ";" "|" links "${links}")
    string(REPLACE ";" "|" includes "${includes}")
    string(APPEND lines "${t}\t${dir}\t${links}\t${includes}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers/targets.txt "${lines}")
endfunction()

# vl_include_root(<root>): every library defined in this folder and below
# gets <root> as its one include root, for itself and for what links it.
function(vl_include_root root)
  _vl_collect_targets(${CMAKE_CURRENT_SOURCE_DIR} targets)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(STATIC|SHARED|OBJECT)_LIBRARY$")
      target_include_directories(${t} PUBLIC ${root})
    endif()
  endforeach()
endfunction()
