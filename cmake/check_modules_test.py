#!/usr/bin/env python3
"""The module check on small made-up trees: what it must catch, and what it must let through."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_modules  # noqa: E402


class ModuleCheck(unittest.TestCase):
    def tree(self, files):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = pathlib.Path(folder.name)
        for path, text in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        return check_modules.problems(root)

    # A small sound project: a context, a low engine module, the core and the ui of the game.
    BASE = {
        "engine/app/CMakeLists.txt": "rr_library(engine_app DEPS engine_log)",
        "engine/app/Engine.h": "class Engine {};",
        "engine/app/Engine.cpp": '#include "engine/app/Engine.h"\n#include "engine/log/Log.h"',
        "engine/log/CMakeLists.txt": "rr_library(engine_log)",
        "engine/log/Log.h": '#include "engine/app/Engine.h"',
        "game/core/CMakeLists.txt": "rr_library(game_core DEPS engine_app)",
        "game/core/Game.cpp": '#include "engine/app/Engine.h"',
        "game/ui/CMakeLists.txt": "rr_library(game_ui DEPS game_core engine_log)",
        "game/ui/Screen.cpp": '#include "game/core/Game.h"\n#include "engine/log/Log.h"',
    }

    def test_a_sound_tree_passes(self):
        self.assertEqual(self.tree(self.BASE), [])

    def test_an_engine_file_including_the_game_fails(self):
        found = self.tree({**self.BASE, "engine/log/Log.cpp": '#include "game/core/Game.h"'})
        self.assertEqual(found, ["engine/log/Log.cpp: the engine includes the game "
                                 "(game/core/Game.h)"])

    def test_a_game_module_including_one_above_it_fails(self):
        found = self.tree({**self.BASE,
                           "game/core/CMakeLists.txt": "rr_library(game_core DEPS engine_app game_ui)",
                           "game/core/Game.h": '#include "game/ui/Screen.h"'})
        self.assertIn("game/core/Game.h: game/core includes game/ui/Screen.h, which is not below "
                      "it in the module order", found)
        self.assertIn("the DEPS form a cycle: game_core -> game_ui -> game_core", found)

    def test_modules_of_one_rank_may_not_include_each_other(self):
        found = self.tree({**self.BASE,
                           "game/input/CMakeLists.txt": "rr_library(game_input DEPS game_economy)",
                           "game/input/Touch.cpp": '#include "game/economy/Price.h"',
                           "game/economy/CMakeLists.txt": "rr_library(game_economy)"})
        self.assertEqual(found, ["game/input/Touch.cpp: game/input includes game/economy/Price.h, "
                                 "which is not below it in the module order"])

    def test_a_module_without_a_place_in_the_order_fails(self):
        found = self.tree({**self.BASE,
                           "game/extras/CMakeLists.txt": "rr_library(game_extras DEPS game_core)",
                           "game/extras/Extra.cpp": '#include "game/core/Game.h"'})
        self.assertEqual(found, ["game/extras has no place in the module order "
                                 "(cmake/check_modules.py GAME_ORDER)"])

    def test_deps_must_list_every_included_module_and_nothing_else(self):
        found = self.tree({**self.BASE,
                           "game/ui/CMakeLists.txt": "rr_library(game_ui DEPS engine_log engine_app)"})
        self.assertEqual(found, [
            "game/ui/CMakeLists.txt: game_ui includes game_core but does not list it in DEPS",
            "game/ui/CMakeLists.txt: game_ui lists engine_app in DEPS but includes nothing of it",
        ])

    def test_the_engine_context_needs_no_deps_entry_but_other_app_headers_do(self):
        self.assertEqual(self.tree({**self.BASE, "game/core/CMakeLists.txt": "rr_library(game_core)"}),
                         [])
        found = self.tree({**self.BASE, "game/core/CMakeLists.txt": "rr_library(game_core)",
                           "game/core/Load.cpp": '#include "engine/app/SceneLoader.h"'})
        self.assertEqual(found, ["game/core/CMakeLists.txt: game_core includes engine_app but "
                                 "does not list it in DEPS"])


if __name__ == "__main__":
    unittest.main()
