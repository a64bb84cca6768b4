/*
 * Stores keys and values in one array whose size is a power of two, so a bit mask turns a hash
 * into a slot index. Lookup, insertion and removal walk from the key's home slot until they meet
 * the key or an empty slot. Key 0 marks an empty slot, so callers must not pass it. Growth and
 * removal both keep the run between a key and its home free of gaps.
 */
#pragma once
#include <cstdint>
#include <vector>

namespace eng::phys {

// Flat hash map from a non-zero 64-bit key to a 32-bit value: open addressing, linear probing,
// backward-shift deletion. No allocation except when it grows.
class PairTable {
public:
    static constexpr std::uint32_t Missing = 0xFFFFFFFFu;

    PairTable() { _slots.resize(64); }

    std::uint32_t Find(std::uint64_t key) const {
        std::size_t mask = _slots.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            const Slot& s = _slots[i];
            if (s.key == key) return s.value;
            if (s.key == 0) return Missing;
        }
    }

    void Insert(std::uint64_t key, std::uint32_t value) {
        // At most half the slots are filled, so a probe is sure to end at an empty one. With 32
        // keys in 64 slots, the next insert grows to 128.
        if ((_count + 1) * 2 > _slots.size()) Grow();
        std::size_t mask = _slots.size() - 1;
        for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            Slot& s = _slots[i];
            if (s.key == key) {
                s.value = value;
                return;
            }
            if (s.key == 0) {
                s = {key, value};
                ++_count;
                return;
            }
        }
    }

    void Erase(std::uint64_t key) {
        std::size_t mask = _slots.size() - 1;
        std::size_t i = Hash(key) & mask;
        while (_slots[i].key != key) {
            if (_slots[i].key == 0) return;
            i = (i + 1) & mask;
        }
        // Shift later members of the run back into the hole.
        std::size_t hole = i;
        for (std::size_t j = (i + 1) & mask; _slots[j].key != 0; j = (j + 1) & mask) {
            std::size_t home = Hash(_slots[j].key) & mask;
            // An entry may move only if the hole lies between its home and j, going round the end.
            // With hole 63 and j 0, home 63 moves back, while home 0 stays because its probe never
            // visits 63.
            bool movable = hole <= j ? (home <= hole || home > j) : (home <= hole && home > j);
            if (movable) {
                _slots[hole] = _slots[j];
                hole = j;
            }
        }
        _slots[hole] = {};
        --_count;
    }

    std::size_t Size() const { return _count; }
    void Clear() {
        for (auto& s : _slots) s = {};
        _count = 0;
    }
    template <class F>
    void ForEach(F&& f) const {
        // Visits in slot order; f must not insert, since growth replaces the array being walked.
        for (const auto& s : _slots)
            if (s.key != 0) f(s.key, s.value);
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t value = 0;
    };
    static std::size_t Hash(std::uint64_t k) {
        k ^= k >> 33;
        k *= 0xff51afd7ed558ccdull;
        k ^= k >> 33;
        return static_cast<std::size_t>(k);
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(_slots);
        _slots.resize(old.size() * 2);
        // Insert counts the entries again.
        _count = 0;
        for (const auto& s : old)
            if (s.key != 0) Insert(s.key, s.value);
    }

    std::vector<Slot> _slots;
    std::size_t _count = 0;
};

}  // namespace eng::phys
