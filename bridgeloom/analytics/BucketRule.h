#pragma once
// The bucket rule of the dimensions and the bucketed user properties: the entry with the
// largest threshold not above the value; the last entry from its threshold on; none below the
// first threshold. Thresholds come in ascending order.

#include <cstddef>
#include <optional>
#include <span>

namespace Kettlebird::Bridgeloom {

template <class Entry, class Threshold>
std::optional<size_t> BucketIndex(int value, std::span<const Entry> table, Threshold threshold) {
    if (table.empty()) return std::nullopt;
    if (value >= threshold(table.back())) return table.size() - 1;
    for (size_t i = 0; i < table.size(); ++i)
        if (value < threshold(table[i])) return i == 0 ? std::nullopt : std::optional<size_t>(i - 1);
    return std::nullopt;
}

}  // namespace Kettlebird::Bridgeloom
