// The library sets itself up once per process (gui_init), so two configurations of it are compared
// by running one in a child process: run_in_child forks, runs body there with a block of memory
// shared with the parent, and returns once the child has ended. Call it before gui_init.
#pragma once

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <functional>

// A block of memory the parent and its children share.
class shared_block {
public:
    explicit shared_block(size_t bytes)
        : size_(bytes),
          data_(static_cast<uint8_t*>(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {
        if (data_ == MAP_FAILED) data_ = nullptr;
    }
    ~shared_block() {
        if (data_ != nullptr) munmap(data_, size_);
    }
    shared_block(const shared_block&) = delete;
    shared_block& operator=(const shared_block&) = delete;
    uint8_t* data() const { return data_; }
    size_t size() const { return size_; }

private:
    size_t size_;
    uint8_t* data_;
};

// Runs body(block) in a child process; true when the child ended normally with status 0. The
// child leaves with _exit, so no test framework state of the parent runs twice.
inline bool run_in_child(shared_block& block, const std::function<int(uint8_t*)>& body) {
    if (block.data() == nullptr) return false;
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) _exit(body(block.data()));
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
