#include "tests/support/dateigrenze.h"

#include <csignal>

namespace tk::test {

DateiGrenze::DateiGrenze(rlim_t bytes) {
    // the signal would end the process; ignored, the write fails with EFBIG
    altHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &alt_);
    rlimit neu = alt_;
    neu.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &neu);
}

DateiGrenze::~DateiGrenze() {
    setrlimit(RLIMIT_FSIZE, &alt_);
    std::signal(SIGXFSZ, altHandler_);
}

}  // namespace tk::test
