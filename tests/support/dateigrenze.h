#pragma once
// A disk that runs full, for tests of writers: while the object lives, no file
// of this process may grow beyond `bytes` (RLIMIT_FSIZE); a write past it fails
// part way, as on a full disk, instead of ending the process.

#include <sys/resource.h>

namespace tk::test {

class DateiGrenze {
public:
    explicit DateiGrenze(rlim_t bytes);
    ~DateiGrenze();
    DateiGrenze(const DateiGrenze&) = delete;
    DateiGrenze& operator=(const DateiGrenze&) = delete;

private:
    rlimit alt_{};
    void (*altHandler_)(int) = nullptr;
};

}  // namespace tk::test
