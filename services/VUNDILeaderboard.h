#pragma once

// A leaderboard of the phone side. The leaderboard is reached through the platform bridges, so this
// holds nothing.
class VUNDILeaderboard {};
