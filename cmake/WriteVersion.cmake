# Run at every build (cmake -P): writes MoxtelVersion.h with the project's version and the commit
# the tree was built from, "-modified" when it holds uncommitted changes, "unknown" outside git.
# The header is rewritten only when its text changes, so a build without a new commit stays quick.
#   cmake -DSOURCE_DIR=<tree> -DVERSION=<x.y> -DOUTPUT=<header> -P WriteVersion.cmake
set(commit "unknown")
find_program(GIT git)
if(GIT)
    execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} rev-parse --short=7 HEAD
                    OUTPUT_VARIABLE head RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT failed AND head)
        set(commit ${head})
        execute_process(COMMAND ${GIT} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
                        OUTPUT_VARIABLE changes OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(changes)
            string(APPEND commit "-modified")
        endif()
    endif()
endif()
set(text "// Written by cmake/WriteVersion.cmake at each build: the version the programs report.
#pragma once

// The project's version and the commit built, e.g. \"0.1 (commit 201cd2a)\".
inline constexpr char MoxtelVersion[] = \"${VERSION} (commit ${commit})\";
")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
    file(WRITE ${OUTPUT} "${text}")
endif()
