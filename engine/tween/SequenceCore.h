#pragma once
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace eng::tw::detail {

// A timeline of nested tweens and callbacks. Each nested tween captures its start values when the
// playhead first reaches it, so later legs start where earlier ones ended. The sequence's ease maps
// its whole time; loops restart (children rewound), play back and forth, or (incremental) restart.
class SequenceCore final : public TweenCore {
public:
    SequenceCore();

    // All refuse (with a logged error) once the sequence started or was nested itself.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    bool AppendCallback(Callback cb);
    bool InsertCallback(double at, Callback cb);

    void Release() override;

protected:
    bool ApplyAt(int loop, double local, const GotoContext& ctx) override;
    void RewindState() override;

private:
    struct Item {
        double start;
        double length;  // the tween's delay and loops, 0 for callbacks
        std::shared_ptr<TweenCore> tween;
        Callback callback;
    };
    bool CanChange(const char* what) const;
    bool Accept(const std::shared_ptr<TweenCore>& tween);
    void Place(Item item);
    // Eased sequence time of a loop position.
    double TimeAt(int loop, double local) const;
    // Moves the playhead, running what lies between.
    bool RunTo(double to, const GotoContext& ctx);
    void RewindChildren();

    std::vector<Item> _items;  // by start time, then insertion order
    double _length = 0;
    double _lastStart = 0;
    // Playhead
    int _loop = 0;
    double _time = 0;
    bool _fresh = true;  // callbacks at the playhead still due (start of a loop)
};

}  // namespace eng::tw::detail
