/*
 * Runs the message loop after the hourglass member is built, and again after aus() ends it ahead
 * of its own destructor.
 */
#include "common/sanduhr_sichtbar.h"

#include "platform/services.h"

namespace common::db {

SichtbareSanduhr::SichtbareSanduhr() { vcl::ProcessMessages(); }

SichtbareSanduhr::~SichtbareSanduhr() {
    sanduhr_.aus();
    vcl::ProcessMessages();
}

}  // namespace common::db
