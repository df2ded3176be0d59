# Work leaves the user-interface thread through one part only, LixBase/Work, whose CWorkThread is
# the product's one thread start: there the work is counted, cancelled at exit and waited for. This
# check refuses, when the tree is configured, a thread started anywhere else in the product.

# A line that starts a thread: a call of the system's or the runtime's thread starts, or a thread
# object made with work to run, by a call or as a named variable (`std::thread worker(run)`). A
# thread object declared without work (a member, a parameter) starts nothing.
set(KAVRI_THREAD_START_CALLS
    "(CreateThread|CreateRemoteThread(Ex)?|_beginthread(ex)?|std::async|QueueUserWorkItem|CreateThreadpool[A-Za-z]*|TrySubmitThreadpoolCallback)[ \t]*[(<{]")
set(KAVRI_THREAD_OBJECTS "std::j?thread[ \t]*([(<{]|[A-Za-z_][A-Za-z0-9_]*[ \t]*[({])")
set(KAVRI_THREAD_START "${KAVRI_THREAD_START_CALLS}|${KAVRI_THREAD_OBJECTS}")

function(kavri_check_thread_starts)
  set(allowed ${CMAKE_SOURCE_DIR}/LixBase/Work/WorkThread.cpp)
  kavri_refuse_in_product("${KAVRI_THREAD_START}" ${allowed} "starts a thread of its own"
                          "work off the user-interface thread goes through LixBase/Work (CAsyncWork)")
endfunction()
