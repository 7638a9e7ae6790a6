#pragma once

#include "support/temp_project.h"

#include <filesystem>
#include <string>

// A copy of the proving-ground project whose game boots straight into one of its levels.
class ProvingGround : public TempProject {
public:
    explicit ProvingGround(const std::string &level, const std::string &physics_settings = "") {
        std::filesystem::copy(ROVANEL_PROVING_GROUND, root(), std::filesystem::copy_options::recursive);
        write("Main.tscn",
              "[gd_scene load_steps=2 format=3]\n\n[ext_resource type=\"PackedScene\" path=\"res://Levels/" + level +
                  ".tscn\" id=\"1_level\"]\n\n[node name=\"Game\" type=\"GameRoot3D\"]\n" +
                  "first_boot_level = ExtResource(\"1_level\")\n");
        // The game's extension, as this build wrote it.
        write("rovanel.gdextension", "[configuration]\n\nentry_symbol = \"rovanel_library_init\"\n"
                                     "compatibility_minimum = \"4.2.1\"\n\n[libraries]\n\ntemplate.headless_layer = \"" +
                                         std::string(ROVANEL_GAME_LIBRARY) + "\"\n");
        if (!physics_settings.empty()) {
            std::ofstream(file("project.godot"), std::ios::app) << "\n[physics]\n\n" << physics_settings << "\n";
        }
    }
};
