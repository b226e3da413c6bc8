# Compiles through ccache when it is installed and no launcher was given; builds the same without it.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    foreach(_lang C CXX)
        if(NOT CMAKE_${_lang}_COMPILER_LAUNCHER)
            set(CMAKE_${_lang}_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
        endif()
    endforeach()
endif()
