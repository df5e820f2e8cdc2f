#pragma once
// The knowledge base: module knowledge, parameter knowledge and the pages built from them.
#include "knowledge/DateTime.h"
#include "knowledge/KnowledgeErrors.h"
#include "knowledge/KnowledgePages.h"
#include "knowledge/ModuleKnowledge.h"
#include "knowledge/ModuleKnowledgeTable.h"
#include "knowledge/ParamKnowledge.h"
#include "knowledge/ParamKnowledgeTable.h"
#include "knowledge/StringArray.h"
