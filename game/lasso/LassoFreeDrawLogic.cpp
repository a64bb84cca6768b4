/*
 * Builds the lasso path as a chain of evenly spaced world points. A press starts a new path and
 * drags extend it. Release closes the path and finishes the draw if it has at least minSegments
 * points; otherwise it empties the path and has the draw controller remove the drawing.
 */
#include "game/lasso/LassoFreeDrawLogic.h"

#include "game/lasso/LassoDrawController.h"
#include "game/services/HapticService.h"

namespace game {

LassoFreeDrawLogic::LassoFreeDrawLogic(LassoDrawController& drawController, float minDistBetweenPoints,
                                       HapticService* haptic)
    : _drawController(&drawController), _minDistBetweenPoints(minDistBetweenPoints), _instanceHapticService(haptic) {}

void LassoFreeDrawLogic::TapHaptic() {
    if (_instanceHapticService) _instanceHapticService->MakeLight();
}

void LassoFreeDrawLogic::OnPointerDown(eng::Vec2 startPosition, eng::Vec2 touchPosition) {
    _path.assign(1, startPosition);
    ProcessPoint(touchPosition);
    TapHaptic();
}

void LassoFreeDrawLogic::OnPointerDown(eng::Vec2 touchPosition) {
    _path.assign(1, touchPosition);
    ProcessPoint(touchPosition);
    TapHaptic();
}

void LassoFreeDrawLogic::OnPointerDrag(eng::Vec2 w) { ProcessPoint(w); }

void LassoFreeDrawLogic::OnPointerUp(eng::Vec2 w) {
    ProcessPoint(w);
    if (static_cast<int>(_path.size()) < minSegments) {
        // A loop the player could see is refused visibly; a tap just goes.
        const bool visible = _path.size() > 2;
        // Emptied before the refusal, because the draw controller's delayed clean-up takes an
        // empty path as the sign that no new loop has begun.
        _path.clear();
        if (visible)
            _drawController->RefuseLoop();
        else
            _drawController->ClearTempRenderer();
        return;
    }
    // A copy, since ProcessPoint appends to the path and may move its storage.
    const eng::Vec2 first = _path.front();
    ProcessPoint(first);
    // Filling stops up to one spacing short of the start. With spacing 1 and a gap of 2.5, points
    // are added at 1 and 2; the remaining 0.5 exceeds the tolerance, so the start itself is
    // appended.
    if (eng::Distance(_path.back(), first) > CloseTolerance) _path.push_back(first);
    TapHaptic();
    _drawController->FinishDraw();
}

void LassoFreeDrawLogic::ProcessPoint(eng::Vec2 w) {
    // A spacing of zero or less would never bring the last point nearer to w, and the loop below
    // would not end.
    if (_path.empty() || _minDistBetweenPoints <= 0) return;
    eng::Vec2 last = _path.back();
    // With spacing 1 and w 3.4 away, three points are added and 0.4 is left for the next call. A
    // fast drag therefore leaves no gaps.
    while (eng::Distance(w, last) > _minDistBetweenPoints) {
        last = last + (w - last).Normalized() * _minDistBetweenPoints;
        _path.push_back(last);
    }
}

}  // namespace game
