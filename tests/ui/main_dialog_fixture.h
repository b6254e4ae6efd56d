// The real main dialog opened for a test, driven through its controls under the offscreen
// platform, with message boxes recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/cp1251_literal.h"
#include "platform/test_seams.h"
#include "plot/draw_surface.h"
#include "ui/table_bounds.h"

constexpr std::uint32_t WHITE = 0xFFFFFF;

class MainDialogTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Types `cp1251Text` into the formula field and presses `button`.
    void addFormula(const std::string& cp1251Text, int button);
    void setBounds(const TableBounds& bounds);
    // What the plot frame shows now.
    platform::ShownPixels plot() const;
    // The pixels of `surface`: a curve's cached picture, or a scratch one.
    platform::ShownPixels pictureOf(DrawSurface surface) const;
    // The picture of the grid alone for `bounds`, as a fresh plot shows it.
    platform::ShownPixels gridPicture(const TableBounds& bounds) const;

    HWND dialog = nullptr;
    HWND plotFrame = nullptr;
    std::vector<platform::RecordedMessageBox> boxes;
};

// Pixel by pixel AND of pictures of the same size: what composing them onto `base` gives.
platform::ShownPixels andPictures(platform::ShownPixels base,
                                  const std::vector<platform::ShownPixels>& layers);
// The positions of the non-white pixels.
std::vector<std::int32_t> nonWhite(const platform::ShownPixels& picture);

// A code page 1251 literal as a std::string, for comparing with control texts.
#define RU(utf8) std::string(cp1251(utf8).c_str())
