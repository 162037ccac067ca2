// The process-wide throw mode of the stream layer. While it is on, a failing stream,
// archive or record operation throws the current last-error code as an unsigned 32-bit
// value after recording its failure; while it is off nothing throws and every failure
// shows only in the operation's result. Document loading and saving and the undo
// snapshots switch it on around their work, catch the value and put the previous mode
// back. The mode is unguarded: the stream layer runs on the engine's one thread.
#pragma once

#include <cstdint>

// Answers the previous mode.
bool KwzSetThrowMode(bool on);
bool KwzGetThrowMode();
// Throws _IntGetLastError() as a uint32_t when the mode is on; returns otherwise.
void KwzThrowLastError();
// Records code as the last error, then throws it as KwzThrowLastError does; answers
// false, so a failing operation can end with it.
bool KwzRaiseError(uint32_t code);
