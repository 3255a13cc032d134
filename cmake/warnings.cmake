# Warnings are errors for our own targets; third-party headers come in as system includes.
function(herodrive_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # The fuzz build uses clang, whose warnings differ from GCC's (the compiler the build is
    # kept clean with): they are shown there but do not stop it.
    if(NOT HERODRIVE_FUZZ)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC 12 at -O2/-O3 reports overlapping copies inside std::string concatenation that
        # cannot happen (its bug 105329); a real overlap would still show under the sanitizers.
        target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
    if(HERODRIVE_SANITIZE)
        # The sanitizers' instrumentation makes GCC's flow analysis report uninitialised reads
        # inside the standard library (std::function, std::regex) that are not there.
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
endfunction()
