#pragma once
// An engine header: every backend may include it.
