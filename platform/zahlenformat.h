#pragma once

#include <clocale>

// Files are the same under every locale: C libraries that format numbers through
// printf (the spreadsheet writer) would write "0,7" under a German desktop, which
// spreadsheet readers refuse.
namespace vcl {

// At start, after the application object took the desktop's locale: numbers of
// the C library follow "C" in the whole process; texts keep the desktop's charset.
void ZahlenformatFestlegen();

// For the time of one writer on this thread: the C library works as under "C",
// whatever the process's locale is (also Turkish case mapping).
class OhneLandesformat {
public:
    OhneLandesformat();
    ~OhneLandesformat();
    OhneLandesformat(const OhneLandesformat&) = delete;
    OhneLandesformat& operator=(const OhneLandesformat&) = delete;

private:
    locale_t c_ = nullptr;
    locale_t vorher_ = nullptr;
};

}  // namespace vcl
