# moxtel_version: the generated header MoxtelVersion.h, refreshed at every build so that a new
# commit shows without configuring again. Link it to include the header.
set(MOXTEL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
add_custom_target(moxtel_version_header
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION}
            -DOUTPUT=${MOXTEL_GENERATED_DIR}/MoxtelVersion.h -P ${PROJECT_SOURCE_DIR}/cmake/WriteVersion.cmake
    BYPRODUCTS ${MOXTEL_GENERATED_DIR}/MoxtelVersion.h
    COMMENT "Version header")
add_library(moxtel_version INTERFACE)
target_include_directories(moxtel_version INTERFACE ${MOXTEL_GENERATED_DIR})
add_dependencies(moxtel_version moxtel_version_header)
