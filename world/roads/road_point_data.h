#pragma once
// RoadPointData: road points by world sector, one entry per sector in the order sectors were first
// seen. Spawning and pedestrians look points up here instead of searching a whole graph.
#include <vector>

#include "world/roads/road_point.h"

namespace vc {

class RoadPointData {
public:
    struct Data {
        int _index = -1;
        std::vector<RoadPoint*> _points;
    };

    bool ContainsKey(int sector) const { return Find(sector) != nullptr; }
    // The sector's points, or null when it has none.
    std::vector<RoadPoint*>* operator[](int sector) {
        const Data* d = Find(sector);
        return d != nullptr ? const_cast<std::vector<RoadPoint*>*>(&d->_points) : nullptr;
    }
    const std::vector<RoadPoint*>* operator[](int sector) const {
        const Data* d = Find(sector);
        return d != nullptr ? &d->_points : nullptr;
    }
    // Does nothing when the sector already has an entry.
    void Add(int sector, std::vector<RoadPoint*> list) {
        if (!ContainsKey(sector)) entries_.push_back({sector, std::move(list)});
    }
    std::vector<int> Keys() const {
        std::vector<int> keys;
        keys.reserve(entries_.size());
        for (const Data& d : entries_) keys.push_back(d._index);
        return keys;
    }
    const std::vector<Data>& entries() const { return entries_; }
    void Clear() { entries_.clear(); }

private:
    // A linear search: there is at most one entry per sector of the grid.
    const Data* Find(int sector) const {
        for (const Data& d : entries_)
            if (d._index == sector) return &d;
        return nullptr;
    }

    std::vector<Data> entries_;
};

}  // namespace vc
