// A console attached to a scripted keyboard and a recording display, fresh
// for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/boxes.h"
#include "console/console.h"
#include "support/devices.h"
#include "support/screen_fixture.h"

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { restart(); }

  // A fresh console with an empty key script, for each row of a table.
  void restart() {
    keyboard = rwtest::ScriptKeyboard();
    display = rwtest::RecordingDisplay();
    con::reset(&keyboard, &display);
  }

  static std::string fixture(const std::string& name) { return std::string(FIXTURE_DIR) + "/console/" + name; }

  const con::Cell& cell(int col, int row) const { return con::console.screen.cells[row - 1][col - 1]; }

  // The cursor's place in the active window, from 1.
  static int window_x() { return con::console.screen.cursor_x - con::console.win_left + 1; }
  static int window_y() { return con::console.screen.cursor_y - con::console.win_top + 1; }

  rwtest::ScriptKeyboard keyboard;
  rwtest::RecordingDisplay display;
};
