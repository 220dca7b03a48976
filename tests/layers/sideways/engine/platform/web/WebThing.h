#pragma once
// A web backend header.
