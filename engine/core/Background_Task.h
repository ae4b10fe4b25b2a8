#pragma once
#include <future>
#include <type_traits>
#include <utility>

namespace Engine {

// Runs work off the calling thread where the platform has threads (a photo's encoding and write), and
// at once on the calling thread where it has none (the browser build without threads); the caller
// reads the result through the future either way, so it needs no branch of its own.
template <class Work> std::future<std::invoke_result_t<Work>> Run_In_Background(Work work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
    auto result = task.get_future();
    task();
    return result;
#else
    return std::async(std::launch::async, std::move(work));
#endif
}

} // namespace Engine
