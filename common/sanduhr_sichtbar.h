#pragma once
// The hourglass for a block whose start and end the user should see at once.

#include "common/db_protokoll.h"

namespace common::db {

// Sanduhr with the message loop run once after the hourglass appears and once
// after it is gone again, on every way out of the block.
class SichtbareSanduhr {
public:
    SichtbareSanduhr();
    ~SichtbareSanduhr();
    SichtbareSanduhr(const SichtbareSanduhr&) = delete;
    SichtbareSanduhr& operator=(const SichtbareSanduhr&) = delete;

private:
    Sanduhr sanduhr_;
};

}  // namespace common::db
