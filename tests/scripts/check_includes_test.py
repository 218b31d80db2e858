#!/usr/bin/env python3
"""The include check on small trees: each kind of violation is found and named with its file and line,
what the rules allow passes, and a clean tree gets the one summary line."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_includes.py")

# A tree that follows the rules: each file includes what its folder may.
CLEAN_TREE = {
    "engine/core/object.h": "#pragma once\n// Object: the base.\n#include <string>\n",
    "engine/physics/world.h": "#pragma once\n// Internal to engine/physics (it includes Bullet).\n"
                              "#include <btBulletDynamicsCommon.h>\n",
    "engine/physics/world.cpp": '#include "engine/physics/world.h"\n#include <SDL.h>\n#include <unistd.h>\n',
    "engine/prelude.h": '#pragma once\n#include "engine/core/object.h"\n',
    "framework/save/profile.h": '#pragma once\n#include "engine/prelude.h"\n#include <vector>\n',
    "camera/camera_manager.h": '#pragma once\n#include "framework/save/profile.h"\n'
                               '#include "weapons/target_manager.h"\n',
    "weapons/target_manager.h": '#pragma once\n#include "characters/player.h"\n',
    "characters/player.h": '#pragma once\n#include "camera/camera_manager.h"\n',
    "world/traffic.cpp": '#include "vehicles/car.h"\n',
    "vehicles/car.h": "#pragma once\n",
    "world/traffic.h": '#pragma once\n#include "characters/player.h"\n',
    "missions/quest.cpp": '#include "shop_ui/shop.h"\n#include "world/traffic.h"\n',
    "shop_ui/shop.h": '#pragma once\n#include "weapons/target_manager.h"\n',
    "services/ads.h": '#pragma once\n#include "missions/quest.h"\n',
    "missions/quest.h": "#pragma once\n",
    "content/game_scene.cpp": '#include "missions/quest.h"\n#include "framework/save/profile.h"\n',
    "app/main.cpp": '#include "content/game_scene.h"\n#include "engine/prelude.h"\n',
    "content/game_scene.h": "#pragma once\n",
    "tools/roadmaps/main.cpp": '#include "content/game_scene.h"\n#include <cstdio>\n',
    "tests/support/world.h": '#pragma once\n#include "engine/physics/world.h"\n#include <gtest/gtest.h>\n',
    "tests/framework/profile_test.cpp": '#include "support/world.h"\n#include "content/game_scene.h"\n',
    "bench/frame_bench.cpp": '#include "support/world.h"\n#include "bench_world.h"\n#include <benchmark/benchmark.h>\n',
    "bench/bench_world.h": "#pragma once\n",
}


def run_check(tree):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        result = subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class CleanTree(unittest.TestCase):
    def test_passes_with_one_summary_line(self):
        code, lines = run_check(CLEAN_TREE)
        self.assertEqual(code, 0, lines)
        self.assertEqual(len(lines), 1, lines)
        self.assertRegex(lines[0], r"^include check: \d+ includes in %d files follow the include rules$"
                         % len(CLEAN_TREE))


class Violations(unittest.TestCase):
    # (what, the file added to the clean tree, its text, the line and rule the check must report)
    CASES = [
        ("game code in engine", "engine/core/object.cpp", '#include <string>\n#include "framework/save/profile.h"\n',
         "engine/core/object.cpp:2: game code in engine:"),
        ("framework reaching the gameplay level", "framework/save/wipe.cpp",
         '#include "engine/prelude.h"\n\n#include "characters/player.h"\n',
         "framework/save/wipe.cpp:3: upward include: framework/ may not include characters/player.h"),
        ("gameplay reaching the missions", "characters/level.cpp", '#include "missions/quest.h"\n',
         "characters/level.cpp:1: upward include: characters/ may not include missions/quest.h"),
        ("a subsystem reaching content", "services/ads.cpp", '#include "content/game_scene.h"\n',
         "services/ads.cpp:1: upward include: services/ may not include content/game_scene.h"),
        ("a third-party header in a game file", "world/water.cpp", '#include <vector>\n#include <SDL.h>\n',
         "world/water.cpp:2: third-party header: <SDL.h>"),
        ("a system header in a game file", "framework/files.cpp", "#include <unistd.h>\n",
         "framework/files.cpp:1: third-party header: <unistd.h>"),
        ("a third-party header in an engine header game code sees", "engine/render/gl.h",
         "#pragma once\n// GL: the back end.\n#include <epoxy/gl.h>\n", "engine/render/gl.h:3: third-party header:"),
        ("an engine-internal header in game code", "vehicles/car.cpp", '#include "engine/physics/world.h"\n',
         "vehicles/car.cpp:1: engine-internal header: engine/physics/world.h"),
        ("an engine-internal header in a public engine header", "engine/physics/rigidbody.h",
         '#pragma once\n#include "engine/physics/world.h"\n',
         "engine/physics/rigidbody.h:2: engine-internal header:"),
        ("app reaching below content", "app/options.cpp", '#include "framework/save/profile.h"\n',
         "app/options.cpp:1: folder rule: app/ may not include framework/save/profile.h"),
        ("game code reaching the tests' support", "content/hud.cpp", '#include "tests/support/world.h"\n',
         "content/hud.cpp:1: folder rule: content/ may not include tests/support/world.h"),
        ("a quoted header the tree does not hold", "camera/mode.cpp", '#include "sqlite3.h"\n',
         'camera/mode.cpp:1: unknown header: "sqlite3.h"'),
        ("a folder the table does not know", "scratch/try.cpp", '#include <string>\n',
         "scratch/try.cpp:1: unknown folder:"),
    ]

    def test_each_violation_is_named_with_file_line_and_rule(self):
        for what, path, text, expected in self.CASES:
            with self.subTest(what):
                tree = dict(CLEAN_TREE)
                tree[path] = text
                code, lines = run_check(tree)
                self.assertEqual(code, 1, lines)
                self.assertEqual(len(lines), 2, lines)  # the violation and the summary
                self.assertTrue(lines[0].startswith(expected), lines)
                self.assertTrue(lines[1].startswith("include check: 1 violation "), lines)

    def test_every_violation_is_listed(self):
        tree = dict(CLEAN_TREE)
        for _, path, text, _ in self.CASES:
            tree[path] = text
        code, lines = run_check(tree)
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), len(self.CASES) + 1, lines)
        self.assertTrue(lines[-1].startswith("include check: %d violations " % len(self.CASES)), lines)


if __name__ == "__main__":
    unittest.main()
