# Work leaves the user-interface thread through one part only, LixBase/Work, whose CWorkThread is
# the product's one thread start: there the work is counted, cancelled at exit and waited for. This
# check refuses, when the tree is configured, a thread started anywhere else in the product.

function(kavri_check_thread_starts)
  set(allowed ${CMAKE_SOURCE_DIR}/LixBase/Work/WorkThread.cpp)
  set(start "(CreateThread|CreateRemoteThread|_beginthread|std::thread|std::jthread|std::async|QueueUserWorkItem|CreateThreadpool|TrySubmitThreadpoolCallback)[ \t]*[(<{]")
  kavri_refuse_in_product("${start}" ${allowed} "starts a thread of its own"
                          "work off the user-interface thread goes through LixBase/Work (CAsyncWork)")
endfunction()
