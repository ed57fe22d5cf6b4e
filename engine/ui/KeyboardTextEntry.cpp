/*
 * Edits the text of one field at a time, held in _field from Begin until Submit or Cancel. Each
 * edit changes a copy of the text and hands it to SetText, so the field's labels refresh with it.
 * Without a field, keys do nothing.
 */
#include "engine/ui/KeyboardTextEntry.h"

#include <string>

#include "engine/ui/InputField.h"

namespace rr {
namespace {

// Appends one code point as one to four UTF-8 bytes: a lead byte, then continuation bytes of six
// bits each. U+00E9 becomes C3 A9. Values from 0x110000 up append nothing.
void AppendUtf8(std::string& text, char32_t c) {
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

void KeyboardTextEntry::Begin(InputField& field) {
    // A second Begin simply switches fields; the earlier one gets no EndEdit.
    _field = &field;
}

void KeyboardTextEntry::Type(char32_t codePoint) {
    if (InputField* field = _field.Get()) {
        std::string text = field->text;
        AppendUtf8(text, codePoint);
        field->SetText(std::move(text));
    }
}

void KeyboardTextEntry::Backspace() {
    InputField* field = _field.Get();
    if (!field || field->text.empty())
        return;
    std::string text = field->text;
    // A whole character: its continuation bytes, then its first byte.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    // The loop stops at the lead byte or at an ASCII character, which goes here. For C3 A9, the
    // loop drops A9 and this drops C3.
    if (!text.empty())
        text.pop_back();
    field->SetText(std::move(text));
}

void KeyboardTextEntry::Submit() {
    InputField* field = _field.Get();
    // Cleared before EndEdit, so listeners of onEndEdit already see IsEditing as false, and an
    // edit they begin is not wiped out afterwards.
    _field = nullptr;
    if (field)
        field->EndEdit();
}

}  // namespace rr
