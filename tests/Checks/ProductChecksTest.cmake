# Each check of the configuration refuses what it must and lets the rest pass: the thread-start
# check on lines that start a thread and lines that only name one, the check of the widget kinds'
# bits on the message header as it is and with a kind's bit or mask entry taken out.
include(${SOURCE_DIR}/cmake/KavriThreadStarts.cmake)
include(${SOURCE_DIR}/cmake/KavriMessageNumbers.cmake)

# The lines are written without their final semicolons, which would cut them in CMake's lists.
set(starts
  "    HANDLE thread = CreateThread(nullptr, 0, Run, this, 0, nullptr)"
  "    uintptr_t thread = _beginthreadex(nullptr, 0, Run, this, 0, nullptr)"
  "    _beginthread(Run, 0, this)"
  "    std::thread worker(run)"
  "    std::thread worker{ run }"
  "    std::jthread poller([this] { Poll() })"
  "    auto thread = std::thread([&] { Work() })"
  "    auto done = std::async(std::launch::async, Work)"
  "    QueueUserWorkItem(Run, this, 0)"
  "    PTP_WORK work = CreateThreadpoolWork(Run, this, nullptr)")
set(no_starts
  "    std::thread m_thread"
  "    void Join(std::thread& worker)"
  "    std::vector<std::thread> workers"
  "    CWorkThread::Start(run)"
  "    // no std::thread here: CWorkThread starts it")
foreach(line ${starts})
  if(NOT line MATCHES "${KAVRI_THREAD_START}")
    message(SEND_ERROR "the thread-start check misses: ${line}")
  endif()
endforeach()
foreach(line ${no_starts})
  if(line MATCHES "${KAVRI_THREAD_START}")
    message(SEND_ERROR "the thread-start check refuses a line that starts no thread: ${line}")
  endif()
endforeach()

# KINDS: the widget kinds of the build, separated by commas.
string(REPLACE "," ";" kinds "${KINDS}")
file(READ ${SOURCE_DIR}/LixBase/Messages/LixMessages.h header)
string(REPLACE "| Halvet," "," outOfTheMask "${header}")
string(REGEX REPLACE "Halvet = 1ull << [0-9]+," "" withoutItsBit "${header}")

function(expect_missing name text expected)
  kavri_kinds_without_bits(missing "${text}" ${ARGN})
  if(NOT "${missing}" STREQUAL "${expected}")
    message(SEND_ERROR "${name}: the kinds' bits check found '${missing}' missing, not '${expected}'")
  endif()
endfunction()

expect_missing("the header as it is" "${header}" "" ${kinds})
expect_missing("a kind the header lacks" "${header}" Newkind ${kinds} Newkind)
expect_missing("a kind left out of AnyWidget" "${outOfTheMask}" Halvet ${kinds})
expect_missing("a kind without its bit" "${withoutItsBit}" Halvet ${kinds})
