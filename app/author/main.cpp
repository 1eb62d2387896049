// siegeball-author: the level author's tool for archer posts (see docs/authoring.md).
#include "app/author/AuthorCli.h"

#include <iostream>

int main(int argc, char** argv) { return author::AuthorCli::Run(argc, argv, std::cout, std::cerr); }
