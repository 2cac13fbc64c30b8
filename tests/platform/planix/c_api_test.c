/* The engine used from C: the header compiles as C and the basic calls
   behave as documented. Exits with the number of failed checks. */
#include "planix.h"

#include <stdio.h>
#include <string.h>

static int failures = 0;

/* The do/while wrapper makes the macro one statement, so it also fits in an if without braces. A
   failed check is counted and the run goes on, so later checks still report. */
#define CHECK(condition)                                                  \
    do {                                                                  \
        if (!(condition)) {                                               \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                   \
        }                                                                 \
    } while (0)

static int added = 0;

static void count_added(void* user, PXHANDLE drawing, PXHANDLE entity)
{
    (void)drawing;
    (void)entity;
    /* The user pointer is the one given at registration, here the address of added. */
    ++*(int*)user;
}

int main(void)
{
    char text[64];
    PXHANDLE drawing = pxCreateDrawing();
    PXHANDLE model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    PXHANDLE line;
    PXHANDLE pline;
    CHECK(drawing != 0);
    CHECK(model != 0);

    pxOnEventAddEntity(count_added, &added);
    line = pxBlockAddLine(model, 0.0, 0.0, 3.0, 4.0);
    CHECK(line != 0);
    CHECK(added == 1);
    CHECK(pxPropGetInt(line, PX_PROP_ENT_TYPE) == PX_ENT_LINE);
    CHECK(pxPropGetFloat(line, PX_PROP_LINE_X1) == 3.0);
    CHECK(pxDrwGetEntByID(drawing, pxPropGetInt(line, PX_PROP_ENT_ID)) == line);

    CHECK(pxPropPutStr(line, PX_PROP_ENT_COLOR, "0,175,0"));
    /* The result counts the terminating null: "0,175,0" has 7 characters, so 8. */
    CHECK(pxPropGetStr(line, PX_PROP_ENT_COLOR, text, (int)sizeof text) == 8);
    CHECK(strcmp(text, "0,175,0") == 0);

    pline = pxBlockAddPolyline(model, PX_FIT_NONE, PX_TRUE, PX_FALSE);
    /* Vertex 0 as the reference means append at the end. */
    CHECK(pxPlineAddVer(pline, 0, 0.0, 0.0) != 0);
    CHECK(pxPlineAddVer(pline, 0, 1.0, 0.0) != 0);
    CHECK(pxPropGetInt(pline, PX_PROP_PLINE_NVER) == 2);

    CHECK(pxEntErase(line, PX_TRUE));
    /* The line was added first, so getting the polyline here shows that the walk skips erased
       entities. */
    CHECK(pxBlockGetFirstEnt(model) == pline);

    pxOnEventAddEntity(NULL, NULL);
    CHECK(pxDeleteDrawing(drawing));
    /* Handles into a deleted drawing must stay harmless: reads give 0 and creation returns 0. */
    CHECK(pxPropGetInt(line, PX_PROP_ENT_TYPE) == 0);
    CHECK(pxBlockAddLine(model, 0.0, 0.0, 1.0, 1.0) == 0);
    return failures;
}
