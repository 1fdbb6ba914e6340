/* The JSON grammar of the property protocol. The parser is the generated
   LALR table machine; its actions build the value on the context's stack:
   every value is pushed when it is complete, and a closing bracket moves
   the values pushed since its opening bracket into one container. */
%define api.pure full
%define api.prefix {json_}
%parse-param {JsonParseContext* context} {void* scanner}
%lex-param {void* scanner}

%code requires {
#include <cstdint>
#include <string>
#include "json_parse_context.h"
}

%code {
#include <cstdio>
int json_lex(JSON_STYPE* value, void* scanner);
static void json_error(JsonParseContext*, void*, const char* message) {
    std::fprintf(stderr, "error: %s\n", message);
}
/* The parser's stack starts with 200 entries and may grow to 10000; deeper
   nesting is refused ("memory exhausted"), so no document can exhaust the
   memory or the call stack of whoever destroys it. */
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
}

%union {
    std::int64_t integer;
    double real;
    bool boolean;
    std::string* text;
}

%token <text> DQSTRING SQSTRING
%token <integer> INTEGER
%token <real> REAL
%token <boolean> BOOLEAN
%token NULLWORD

%%

document
    : value { context->result = context->Pop(); }
    ;

value
    : object
    | array
    | INTEGER { context->stack.emplace_back($1); }
    | REAL { context->stack.emplace_back($1); }
    | BOOLEAN { context->stack.emplace_back($1); }
    | NULLWORD { context->stack.emplace_back(); }
    | string
    ;

string
    : DQSTRING { context->stack.emplace_back(std::move(*$1)); }
    | SQSTRING { context->stack.emplace_back(std::move(*$1)); }
    ;

object
    : '{' { context->OpenContainer(); } members '}' { context->CloseObject(); }
    ;

/* Keys and values stay on the stack until the object closes. */
members
    : %empty
    | member
    | members ',' member
    ;

member
    : string ':' value
    ;

array
    : '[' { context->OpenContainer(); } elements ']' { context->CloseArray(); }
    ;

/* Elements stay on the stack until the array closes. */
elements
    : %empty
    | value
    | elements ',' value
    ;

%%

void JsonParseContext::OpenContainer() { starts.push_back(stack.size()); }

void JsonParseContext::CloseArray() {
    const std::size_t start = starts.back();
    starts.pop_back();
    JsonArray array;
    array.reserve(stack.size() - start);
    for (std::size_t i = start; i < stack.size(); ++i) array.push_back(std::move(stack[i]));
    stack.resize(start);
    stack.emplace_back(std::move(array));
}

void JsonParseContext::CloseObject() {
    const std::size_t start = starts.back();
    starts.pop_back();
    JsonObject object;
    for (std::size_t i = start; i + 1 < stack.size(); i += 2) {
        /* The first of duplicate keys stays. Members often come in key order
           (our writer sorts them), so the end is tried first. */
        object.try_emplace(object.end(), std::move(stack[i].MutableString()), std::move(stack[i + 1]));
    }
    stack.resize(start);
    stack.emplace_back(std::move(object));
}
