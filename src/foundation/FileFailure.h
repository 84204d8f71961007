#pragma once

#include <QString>

// The cause of the last failed file operation of this thread, so that a failure message can
// say that the disk is full instead of speaking of privileges.
namespace FileFailure {
void note(int error); // an errno value; 0 clears
int last();
bool diskFull();
// `message` as it is, or, after a full disk, its first paragraph followed by the full-disk note.
QString explain(const QString &message);
QString diskFullNote();
} // namespace FileFailure
