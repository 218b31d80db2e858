#pragma once
// Small road-map texts for tests: point i (from 1) stands at (10 * (i - 1), 2, 3) with one lane and
// links to the points listed for it by "$ref" id; 0 writes a null link, and an id the map does not
// hold names a missing point.
#include <string>
#include <vector>

inline std::string SmallRoadMapText(const std::vector<std::vector<int>>& links) {
    std::string text = "{\"$content\":[";
    for (size_t i = 0; i < links.size(); ++i) {
        if (i > 0) text += ",";
        text += "{\"$id\":\"" + std::to_string(i + 1) + "\",\"Point\":{\"x\":" + std::to_string(10 * i) +
                ".0,\"y\":2.0,\"z\":3.0},\"RoadLinks\":[";
        for (size_t k = 0; k < links[i].size(); ++k) {
            if (k > 0) text += ",";
            const int to = links[i][k];
            text += "{\"Link\":";
            text += to == 0 ? std::string("null") : "{\"$ref\":\"" + std::to_string(to) + "\"}";
            text += ",\"SpacerLineWidth\":0.5}";
        }
        text += "],\"LineCount\":1,\"SpeedLimit\":50.0}";
    }
    return text + "],\"$type\":\"Game.Traffic.RoadPoint[]\"}";
}
