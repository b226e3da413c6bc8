# Every target of the tree (libraries, programs, tests, tools, fuzz targets) builds with these
# warnings; WITH_WERROR, which CI turns on, makes each of them fail the build. Qt's headers come in
# as system headers and stay quiet.
option(WITH_WERROR "Fail the build on any compiler warning (CI)" OFF)
add_compile_options(-Wall -Wextra -Wshadow)
if(WITH_WERROR)
    add_compile_options(-Werror)
endif()
