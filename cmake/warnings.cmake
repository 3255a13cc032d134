# Warnings are errors for our own targets; third-party headers come in as system includes.
function(herodrive_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
    if(HERODRIVE_SANITIZE)
        # The sanitizers' instrumentation makes GCC's flow analysis report uninitialised reads
        # inside the standard library (std::function, std::regex) that are not there.
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
endfunction()
