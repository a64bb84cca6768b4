/*
 * Opens at most one store batch at a time and closes only one it opened.
 */
#include "engine/prefs/FrameFlushBatch.h"

namespace eng {

void FrameFlushBatch::BeginFrame(float) {
    if (_open) return;
    _store.BeginFlushBatch();
    _open = true;
}

void FrameFlushBatch::Close() {
    if (!_open) return;
    _open = false;
    _store.EndFlushBatch();
}

}  // namespace eng
