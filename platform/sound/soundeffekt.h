#pragma once
// Plays a wave file without waiting for it (Qt Multimedia). Kept apart from the
// rest of the platform layer so that only this file sees Qt Multimedia.

#include <QString>

namespace vcl {

// Starts `waveFile`; a sound still playing is not cut off, the new one is then
// skipped. A missing or unreadable file plays nothing and says nothing.
void SoundAbspielen(const QString& waveFile);

}  // namespace vcl
