# The galleries (screenshot programs of tests/*/show-*.sh) and the benchmarks are run by hand. With
# WITH_EXTRAS off (CI) they stay out of the default build; each can still be built by name.
# They are known by name: <Name>Gallery, Bench<Name>, <Name>Bench, and every target of tools/bench.
option(WITH_EXTRAS "Build the galleries and benchmarks with everything else" ON)

function(_collect_targets dir out)
    get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(_sub ${_subdirs})
        _collect_targets(${_sub} _more)
        list(APPEND _targets ${_more})
    endforeach()
    set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Called once at the end of the top CMakeLists.txt.
function(exclude_extras)
    if(WITH_EXTRAS)
        return()
    endif()
    _collect_targets(${CMAKE_SOURCE_DIR} _all)
    _collect_targets(${CMAKE_SOURCE_DIR}/tools/bench _bench)
    foreach(_target ${_all})
        if(_target MATCHES "Gallery$|^Bench|Bench$" OR _target IN_LIST _bench)
            set_property(TARGET ${_target} PROPERTY EXCLUDE_FROM_ALL TRUE)
        endif()
    endforeach()
endfunction()
