// siegeball-heatmap: the level author's heatmaps of recorded play (see docs/authoring.md).
#include "app/heatmap/HeatmapCli.h"

#include <iostream>

int main(int argc, char** argv) { return heatmap::HeatmapCli::Run(argc, argv, std::cout, std::cerr); }
