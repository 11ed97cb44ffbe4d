// Placeholders: each returns at once until the scene's real body replaces it.
#include "minigame/runner/minigame.hpp"

// Ignores its argument and draws nothing, so a caller waiting on this scene goes straight on.
int TMiniGame::SceneNewLevel(int) { return 0; }
// Neither line of text is drawn and nothing waits for input.
int TMiniGame::SceneMessage(int, const std::string&, const std::string&, int) { return 0; }
int TMiniGame::SceneGetReady(int, int) { return 0; }
int TMiniGame::SceneResetLevel() { return 0; }
int TMiniGame::SceneTransitionIn() { return 0; }
int TMiniGame::SceneTransitionOut() { return 0; }
// Returns 0 at once, so a cleared game shows no cleared scene.
int TMiniGame::SceneGameCleared() { return 0; }
int TMiniGame::SceneBonus() { return 0; }
int TMiniGame::SceneBlinkScores(int) { return 0; }
int TMiniGame::SceneBlinkPlayer(int) { return 0; }
int TMiniGame::SceneBlinkTreasure() { return 0; }
int TMiniGame::SceneAllPerfect(int) { return 0; }
// No treasure scene runs, so code that calls it before marking the treasure found goes straight
// on.
int TMiniGame::SceneTreasure() { return 0; }
int TMiniGame::SceneVirusTaunt() { return 0; }
int TMiniGame::SceneVirusEscape() { return 0; }
int TMiniGame::SceneVirusDeath() { return 0; }
int TMiniGame::SceneFinalBonuses() { return 0; }
int TMiniGame::SceneBossCutscene() { return 0; }
int TMiniGame::Scene1DollarLose() { return 0; }
int TMiniGame::SceneLose() { return 0; }
int TMiniGame::SetFontColor() { return 0; }
int TMiniGame::RenderMessageText(const std::string&, const std::string&, int) { return 0; }
int TMiniGame::RenderTextContinue(const std::string&, int, int, float) { return 0; }
int TMiniGame::RenderEndText(int) { return 0; }
int TMiniGame::RenderTransition(float, int) { return 0; }
// Draws nothing, so no virus face flashes over the cabinet.
int TMiniGame::RenderBigVirus() { return 0; }
// Both clear messages come back empty.
std::string TMiniGame::GetClearMessage1() { return ""; }
std::string TMiniGame::GetClearMessage2() { return ""; }
