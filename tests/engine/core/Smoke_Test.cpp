/*
 * Checks that a bare runtime can create a live scene.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { Engine::Runtime r; auto& s = r.Get_Scenes().Create_Scene("a"); EXPECT_TRUE(s.Is_Live()); }
