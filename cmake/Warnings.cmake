# Every target of the tree (libraries, programs, tests, tools, fuzz targets) builds with these
# warnings; WITH_WERROR, which CI turns on, makes each of them fail the build. Qt's headers come in
# as system headers and stay quiet.
option(WITH_WERROR "Fail the build on any compiler warning (CI)" OFF)
add_compile_options(-Wall -Wextra -Wshadow)
# gcc's -Wshadow also covers a constructor parameter named as a member and a lambda's local named as
# an outer local it does not capture; clang's needs these two, so that CI's clang build keeps the
# tree warning-free under gcc as well.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-Wshadow-field-in-constructor -Wshadow-uncaptured-local)
endif()
if(WITH_WERROR)
    add_compile_options(-Werror)
endif()
