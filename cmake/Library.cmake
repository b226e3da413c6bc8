# add_folder_library(NAME <target> [PUBLIC <targets...>] [PRIVATE <targets...>] [EXCLUDE <files...>])
# A folder is one static library made of its .cpp and .h files. It exports its own folder and no
# other, so a file can include only headers of its own folder and of the targets the folder links:
# the link lines are the layers, and the compiler holds them. PUBLIC names what the folder's headers
# include (a user of the folder needs it too), PRIVATE what only its .cpp files include.
function(add_folder_library)
    cmake_parse_arguments(ARG "" "NAME" "PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
    file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(_ex ${ARG_EXCLUDE})
        list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${_ex})
    endforeach()
    add_library(${ARG_NAME} STATIC ${_src})
    target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()
