#pragma once

// The statistics service of the phone side. Nothing in this build reports to it.
class UmengInterface {};
