#pragma once
// Running processes of this computer, named by a tag that a recycled process
// number does not match: "<pid>-<start>", the start being the process's start
// time in clock ticks after boot ("<pid>" alone where the system does not tell it).

#include <QString>

namespace vcl {

// The tag of process `pid` (0: this process); empty when no such process runs.
QString ProcessTag(qint64 pid = 0);

// Whether the process a tag names still runs on this computer: its number is in
// use, by the process that started at the tag's start when the tag has one.
// A text that is no tag names no process.
bool ProcessAlive(const QString& tag);

}  // namespace vcl
