#include "missions/qwest_json.h"

#include "missions/qwest_list.h"

namespace vc::QwestJson {

std::string Write(const QwestList& list) {
    (void)list;
    return std::string("{\"$content\":[],\"$type\":\"") + std::string(kListType) + "\"}";
}

}  // namespace vc::QwestJson
