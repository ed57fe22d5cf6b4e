#include "engine/platform/web/PromptTextEntry.h"

#include <array>
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

// PromptTextEntry.js: the answer into `out` (cut to `size` bytes); 0 when the player cancelled.
extern "C" int rr_prompt(const char* question, const char* text, char* out, int size);

namespace rr {

void PromptTextEntry::Begin(InputField& field) {
    const std::string question = field.placeholder ? field.placeholder->text : std::string();
    std::array<char, 256> answer{};
    if (!rr_prompt(question.c_str(), field.text.c_str(), answer.data(),
                   static_cast<int>(answer.size())))
        return;
    field.SetText(answer.data());
    field.EndEdit();
}

}  // namespace rr
