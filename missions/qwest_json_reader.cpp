#include "missions/qwest_json.h"

#include "missions/qwest_list.h"

namespace vc::QwestJson {

bool Read(std::string_view text, QwestList& out, std::string& error) {
    (void)text;
    (void)out;
    error = "the quest reader is not built yet";
    return false;
}

}  // namespace vc::QwestJson
