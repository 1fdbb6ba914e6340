#include "platform/guid.h"

#include <uuid/uuid.h>

namespace platform {

std::string NewGuid() {
    uuid_t id;
    uuid_generate(id);
    char text[37];
    uuid_unparse_upper(id, text);
    return text;
}

std::string NewGuidBraced() { return "{" + NewGuid() + "}"; }

}  // namespace platform
