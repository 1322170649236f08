#pragma once
// The editor window's colours as the tests expect them, written out rather
// than taken from the code under test.

#include "platform/components_graphics.h"

namespace tk::test {

inline constexpr int kFormGrau = vcl::RGB(238, 238, 238);
inline constexpr int kHellgelb = vcl::RGB(255, 255, 238);
inline constexpr int kHellblau = vcl::RGB(221, 238, 255);
inline constexpr int kHellgruen = vcl::RGB(238, 255, 238);

}  // namespace tk::test
