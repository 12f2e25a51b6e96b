#pragma once

// Registers the game's scenes with the engine: the boot scene is build index 0.
void RegisterGameScenes();

// Creates the boot scene's records and managers from the boot data, in their waking order
// (records first, the daily-task manager before the save manager, the save manager last).
void BuildBootScene();
