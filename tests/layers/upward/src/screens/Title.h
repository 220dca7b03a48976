#pragma once
// A screen, included by the shell below it.
