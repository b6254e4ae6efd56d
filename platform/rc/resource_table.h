// The compiled form of a resource script, as vertlan-rc writes it into a program: dialog
// templates with their controls and embedded files, registered at start-up so the dialog
// services find a template by its number.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::rc {

enum class ControlClass { Button, Edit, Static, ListBox };

// Positions and sizes are in dialog units; texts are code page 1251 bytes.
struct ControlResource {
    const char* text;
    int id;
    ControlClass controlClass;
    std::uint32_t style;
    std::uint32_t exStyle;
    int x;
    int y;
    int cx;
    int cy;
};

struct DialogResource {
    int id;
    std::uint32_t style;
    std::uint32_t exStyle;
    int x;
    int y;
    int cx;
    int cy;
    const char* caption;
    int fontPointSize;  // 0 without FONT
    const char* fontFace;
    int fontWeight;
    bool fontItalic;
    int fontCharset;
    const ControlResource* controls;
    std::size_t controlCount;
};

struct IconResource {
    int id;
    const unsigned char* data;
    std::size_t size;
};

struct ResourceSet {
    const DialogResource* dialogs;
    std::size_t dialogCount;
    const IconResource* icons;
    std::size_t iconCount;
};

// Adds the resources of one script; the generated source registers its set during static
// initialisation, so whatever links it has its templates without further calls.
void registerResources(const ResourceSet& set);
// The template numbered `id` among all registered sets; null when there is none.
const DialogResource* findDialogResource(int id);
const IconResource* findIconResource(int id);

struct ResourceRegistration {
    explicit ResourceRegistration(const ResourceSet& set) { registerResources(set); }
};

}  // namespace platform::rc
