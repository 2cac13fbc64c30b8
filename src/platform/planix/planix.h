/*
 * planix.h: the C interface of the Planix 2D drawing engine (libplanix.so).
 *
 * CONTRACT
 *
 * Handles. Every engine object (drawing, view, layer, linetype, text style,
 * dimension style, image, block, entity, polyline vertex) is a PXHANDLE, a
 * positive integer. Handle 0 means "none"; in the property calls handle 0
 * addresses the engine-wide settings. Handles are never reused while the
 * library is loaded: a handle whose object is gone (its drawing was deleted
 * or emptied with pxDrwNew, its vertex was deleted) is stale, and every call
 * that gets a stale handle, handle 0 where an object is needed, or a handle
 * of the wrong kind fails: it returns 0 (or PX_FALSE) and changes nothing.
 *
 * Ownership. The engine owns every object it hands out a handle for, also
 * the objects a plug-in creates in a drawing. pxDeleteDrawing frees a drawing
 * with all its content; pxUninitialize frees every drawing. Texts passed in
 * are copied; the caller keeps ownership of its buffers. Texts are UTF-8.
 *
 * Texts out. Functions that return a text copy it into a buffer of the
 * caller: they write at most size bytes including the terminating zero
 * (the text is cut on a byte boundary when the buffer is too small) and
 * return the number of bytes the whole text needs including its terminating
 * zero, so a result above size means "cut", and 0 means failure.
 *
 * Threading. The engine is single-threaded: call it from one thread only
 * (the user-interface thread). Event handlers run on that thread,
 * synchronously, inside the engine call that raised the event. Handlers may
 * call the engine again, even delete the drawing of the event; the raising
 * call then returns without touching it.
 *
 * Listing order. Objects of a kind are listed in the order of creation.
 * Entities of a block are listed in stacking order, bottom first: a new
 * entity goes on top, pxEntToTop/pxEntToBottom move it. Erased entities are
 * not listed (but pxDrwGetEntByID still finds them, so they can be brought
 * back).
 *
 * Entity ids. Every entity has an integer id (PX_PROP_ENT_ID), unique within
 * its drawing and stable while the entity lives; as a text the same property
 * is the entity's handle text, the id in upper-case hexadecimal. New
 * entities take the drawing's next free handle (PX_PROP_DRW_HANDSEED).
 * Putting a handle text (PX_PROP_ENT_ID as a text, or the handle property
 * of a table object) moves the next free handle past it; putting the handle
 * text of an entity id that another entity of the drawing holds fails.
 *
 * Failures. A call that cannot do what it is asked returns its failure
 * value (0, PX_FALSE, -1 where a function says so) and changes nothing.
 * When the cause lies inside the engine rather than in the arguments (memory
 * ran out, an internal fault, a plug-in that failed), the call also records
 * a last error, which pxGetLastError returns. Every call but pxGetLastError
 * and pxSetLastError clears the last error when it starts, so the last error
 * always describes the most recent call (calls that an event handler makes
 * inside a call are more recent than the call's start). A refused argument
 * (a wrong handle, a value out of range) leaves PX_ERR_NONE: the function's
 * description says what it refuses. No C++ exception ever leaves the library.
 *
 * Events. pxOnEvent... registers one handler per event (a new registration
 * replaces the old one; a null handler unregisters). Entity events are
 * raised after the change is made, so a handler reads the new state. A
 * handler calls pxEventReturnCode(nonzero) to veto the engine's default
 * action of that event: the drawing window skips its own handling of a
 * vetoed key or mouse event and stops a command whose entity event was
 * vetoed. Changes made through this API are already done when their event
 * is raised and are not undone by a veto.
 */
#ifndef PLANIX_H
#define PLANIX_H

#if defined(PLANIX_BUILDING_LIBRARY)
#define PX_API __attribute__((visibility("default")))
#else
#define PX_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int PXHANDLE;
typedef int PXBOOL;
#define PX_FALSE 0
#define PX_TRUE 1

/* ---- Version ---------------------------------------------------------------
 * pxGetVersion returns the version of the library that runs, as PX_VERSION
 * gives the version of this header: major * 10000 + minor * 100 + patch. A
 * program built against an older header runs with a newer library of the
 * same major version. */
#define PX_VERSION_MAJOR 1
#define PX_VERSION_MINOR 0
#define PX_VERSION_PATCH 0
#define PX_VERSION (PX_VERSION_MAJOR * 10000 + PX_VERSION_MINOR * 100 + PX_VERSION_PATCH)
PX_API int pxGetVersion(void);

/* ---- Last error (see Failures above) ----------------------------------------- */
#define PX_ERR_NONE 0
#define PX_ERR_NO_MEMORY 1    /* memory ran out, or an allocation too large was asked for */
#define PX_ERR_BAD_ARGUMENT 2 /* an argument the engine's inner code refused */
#define PX_ERR_INTERNAL 3     /* a fault inside the engine */
#define PX_ERR_PLUGIN 4       /* a file plug-in failed (its own text when it gave one) */
/* Returns the code of the last error and copies its text ("function: cause",
   or the plug-in's text) into text as the text functions do; text may be
   null. The last error stays as it is. */
PX_API int pxGetLastError(char* text, int size);
/* For plug-ins: an import or export that fails tells why before it returns
   (code PX_ERR_..., text in UTF-8, cut to 511 bytes). */
PX_API void pxSetLastError(int code, const char* text);

/* ---- Object kinds (pxDrwGetFirstObject and friends) ----------------------- */
#define PX_OBJ_LAYER 1
#define PX_OBJ_LINETYPE 2
#define PX_OBJ_TEXTSTYLE 3
#define PX_OBJ_DIMSTYLE 4
#define PX_OBJ_BLOCK 5
#define PX_OBJ_IMAGE 6
#define PX_OBJ_VIEW 7

/* ---- Entity kinds (PX_PROP_ENT_TYPE) -------------------------------------- */
#define PX_ENT_LINE 101
#define PX_ENT_POLYLINE 102
#define PX_ENT_CIRCLE 103
#define PX_ENT_ARC 104
#define PX_ENT_BLOCKREF 105
#define PX_ENT_POINT 107
#define PX_ENT_ELLIPSE 108
#define PX_ENT_TEXT 110
#define PX_ENT_TEXTWIN 111 /* fitted text (pxBlockAddTextWin2) */
#define PX_ENT_MTEXT 112
#define PX_ENT_XLINE 113
#define PX_ENT_IMAGEREF 115
#define PX_ENT_RECT 118

/* ---- Text alignment codes ------------------------------------------------- */
#define PX_ALIGN_BL 0
#define PX_ALIGN_BC 1
#define PX_ALIGN_BR 2
#define PX_ALIGN_ML 3
#define PX_ALIGN_MC 4
#define PX_ALIGN_MR 5
#define PX_ALIGN_TL 6
#define PX_ALIGN_TC 7
#define PX_ALIGN_TR 8
#define PX_ALIGN_ALIGNED 11
#define PX_ALIGN_FIT 12

/* ---- Polyline fit types (pxBlockAddPolyline) ------------------------------ */
#define PX_FIT_NONE 0
#define PX_FIT_QUADRATIC 5
#define PX_FIT_CUBIC 6

/* ---- File plug-in interface types (Addin_GetIType) ------------------------ */
#define PX_IFACE_IMPORT 2
#define PX_IFACE_EXPORT 3

/*
 * ---- Property ids ----------------------------------------------------------
 * Value types: I integer, F real, B boolean, S text, H handle; "ro" read only.
 * Get and put convert where it is meaningful: an integer or boolean reads as
 * a real; a boolean reads as integer 0/1; a handle property reads as text
 * (the object's name; an entity's handle text) and accepts a name as text; a
 * colour property accepts a colour text (three components "0,175,0", a
 * colour name such as "cyan", "ByLayer", "ByBlock", or a palette number
 * "200") and an integer palette index (0 ByBlock, 256 ByLayer).
 * Drawing, view and engine-wide settings without a role of their own are
 * stored as put and read back (for example 101 to 155, 414 to 435,
 * 1278 to 1284).
 */

/* Engine-wide (handle 0): stored settings, see above. These are the ones a
   program of ours puts; the engine gives them no role of its own. */
#define PX_PROP_ENG_101 101               /* B */
#define PX_PROP_ENG_102 102               /* B */
#define PX_PROP_ENG_103 103               /* I */
#define PX_PROP_ENG_113 113               /* B */
#define PX_PROP_ENG_114 114               /* B */
#define PX_PROP_ENG_115 115               /* B */
#define PX_PROP_ENG_117 117               /* B */
#define PX_PROP_ENG_119 119               /* B */
#define PX_PROP_ENG_123 123               /* B */
#define PX_PROP_ENG_124 124               /* I */
#define PX_PROP_ENG_143 143               /* B */
#define PX_PROP_ENG_155 155               /* B */

/* Drawing */
#define PX_PROP_DRW_FILENAME 402          /* S */
#define PX_PROP_DRW_BKCOLOR 414           /* S background colour text of the views */
#define PX_PROP_DRW_CURSOR_COLOR 416     /* S colour text of the crosshair and rubber bands (white) */
#define PX_PROP_DRW_GRIP_COLOR 417       /* S colour text of grips (blue) */
#define PX_PROP_DRW_HIGHLIGHT_COLOR 418  /* S colour text of the selection outline (yellow) */
#define PX_PROP_DRW_LUNITS 422            /* I */
#define PX_PROP_DRW_LUPREC 423            /* I */
#define PX_PROP_DRW_INSUNITS 424          /* I */
#define PX_PROP_DRW_AUNITS 425            /* I */
#define PX_PROP_DRW_AUPREC 426            /* I */
#define PX_PROP_DRW_ANGBASE 427           /* F radians */
#define PX_PROP_DRW_ANGDIR 428            /* I */
#define PX_PROP_DRW_PDMODE 429            /* I */
#define PX_PROP_DRW_PDSIZE 430            /* F */
#define PX_PROP_DRW_LTSCALE 431           /* F */
#define PX_PROP_DRW_433 433               /* I stored setting */
#define PX_PROP_DRW_LWDISPLAY 435         /* B */
#define PX_PROP_DRW_LAYER 511             /* H current layer: new entities go on it */
#define PX_PROP_DRW_TEXTSTYLE 512         /* H current text style of new texts */
#define PX_PROP_DRW_VIEW 517              /* H ro current view */
#define PX_PROP_DRW_LAYER0 531            /* H ro layer "0" */
#define PX_PROP_DRW_LT_CONTINUOUS 532     /* H ro */
#define PX_PROP_DRW_LT_BYLAYER 533        /* H ro */
#define PX_PROP_DRW_LT_BYBLOCK 534        /* H ro */
#define PX_PROP_DRW_STYLE_STANDARD 535    /* H ro */
#define PX_PROP_DRW_DIMSTYLE_STANDARD 536 /* H ro */
#define PX_PROP_DRW_PAPER_BLOCK 537       /* H ro paper-space block */
#define PX_PROP_DRW_MODEL_VIEW 538        /* H ro view of the model-space block */
#define PX_PROP_DRW_MODEL_BLOCK 539       /* H ro model-space block */
#define PX_PROP_DRW_HANDSEED 558          /* S next free handle, hexadecimal (also I); moves forward only */
#define PX_PROP_DRW_COMMENT 559           /* S */

/* Every table object (layer, linetype, text style, dimension style, block,
   image, view) */
#define PX_PROP_OBJ_DELETED 1005          /* B ro: always false for listed objects */
#define PX_PROP_OBJ_DRAWING 1218          /* H ro owning drawing */

/* Layer */
#define PX_PROP_LAYER_HANDLE 1021         /* S handle text */
#define PX_PROP_LAYER_NAME 1022           /* S unique within the drawing */
#define PX_PROP_LAYER_COLOR 1027          /* I palette index (a negative one counts as its
                                             absolute value) or S colour text */
#define PX_PROP_LAYER_COLOR_RGB 1028      /* I 0xRRGGBB */
#define PX_PROP_LAYER_COLOR2 1029         /* I or S, second colour */
#define PX_PROP_LAYER_COLOR2_RGB 1030     /* I */
#define PX_PROP_LAYER_LINETYPE 1031       /* H linetype (text: its name) */
#define PX_PROP_LAYER_LINEWEIGHT 1032     /* I */
#define PX_PROP_LAYER_LOCKED 1033         /* B */
#define PX_PROP_LAYER_NOPRINT 1034        /* B */
#define PX_PROP_LAYER_VISIBLE 1035        /* B */

/* Linetype */
#define PX_PROP_LT_HANDLE 1041            /* S */
#define PX_PROP_LT_NAME 1042              /* S */
#define PX_PROP_LT_DESCR 1043             /* S */
#define PX_PROP_LT_PATTERN 1044           /* S pattern text as given */
#define PX_PROP_LT_ISBYLAYER 1048         /* B ro */
#define PX_PROP_LT_ISBYBLOCK 1049         /* B ro */
#define PX_PROP_LT_PATLEN 1051            /* F ro sum of the absolute dash lengths */
#define PX_PROP_LT_NELEM 1053             /* I ro number of dashes */
#define PX_PROP_LT_ELEMINDEX 1054         /* I dash selector, 0-based */
#define PX_PROP_LT_ELEMLEN 1055           /* F ro length of the selected dash */

/* Text style */
#define PX_PROP_STYLE_HANDLE 1071         /* S */
#define PX_PROP_STYLE_NAME 1072           /* S */
#define PX_PROP_STYLE_FONT 1073           /* S font text (family or file) */
#define PX_PROP_STYLE_FONTFILE 1075       /* S */
#define PX_PROP_STYLE_HEIGHT 1077         /* F */
#define PX_PROP_STYLE_WIDTH 1078          /* F width factor */
#define PX_PROP_STYLE_OBLIQUE 1079        /* F radians */
#define PX_PROP_STYLE_UPSIDEDOWN 1082     /* B */
#define PX_PROP_STYLE_BACKWARD 1083       /* B */
#define PX_PROP_STYLE_ISSTANDARD 1086     /* B ro */

/* Dimension style */
#define PX_PROP_DIMSTYLE_HANDLE 1101      /* S */
#define PX_PROP_DIMSTYLE_NAME 1102        /* S */

/* Block */
#define PX_PROP_BLOCK_HANDLE 1201         /* S */
#define PX_PROP_BLOCK_NAME 1202           /* S */
#define PX_PROP_BLOCK_DESCR 1203          /* S */
#define PX_PROP_BLOCK_BASEX 1205          /* F */
#define PX_PROP_BLOCK_BASEY 1206          /* F */
#define PX_PROP_BLOCK_BASEZ 1207          /* F */
#define PX_PROP_BLOCK_USER 1214           /* B ro: made by pxDrwAddBlock */
#define PX_PROP_BLOCK_NENT 1215           /* I ro listed entities */

/* View */
#define PX_PROP_VIEW_BLOCK 1251           /* H ro block shown */
#define PX_PROP_VIEW_GRID_X0 1261         /* F grid origin x (pxViewSetGrid) */
#define PX_PROP_VIEW_GRID_Y0 1262         /* F */
#define PX_PROP_VIEW_GRID_DX 1263         /* F grid spacing x */
#define PX_PROP_VIEW_GRID_DY 1264         /* F */
#define PX_PROP_VIEW_X0 1269              /* F visible rectangle, first corner x */
#define PX_PROP_VIEW_Y0 1270              /* F */
#define PX_PROP_VIEW_X1 1271              /* F second corner x */
#define PX_PROP_VIEW_Y1 1272              /* F */
#define PX_PROP_VIEW_BKCOLOR 1276         /* I ro 0xRRGGBB (from PX_PROP_DRW_BKCOLOR; black) */
#define PX_PROP_VIEW_1013 1013            /* B stored setting */
#define PX_PROP_VIEW_1278 1278            /* S stored setting (a colour text) */
#define PX_PROP_VIEW_1281 1281            /* B stored setting */
#define PX_PROP_VIEW_1282 1282            /* B stored setting */
#define PX_PROP_VIEW_1283 1283            /* B stored setting */
#define PX_PROP_VIEW_1284 1284            /* I stored setting */

/* Image */
#define PX_PROP_IMAGE_NAME 1302           /* S */
#define PX_PROP_IMAGE_FILE 1303           /* S ro */
#define PX_PROP_IMAGE_WIDTH 1304          /* I ro pixels */
#define PX_PROP_IMAGE_HEIGHT 1305         /* I ro pixels */

/* Every entity */
#define PX_PROP_ENT_ID 3001               /* I ro id; S handle text (put: see above) */
#define PX_PROP_ENT_COLOR 3003            /* S colour text (put also as I palette index) */
#define PX_PROP_ENT_COLOR_BYLAYER 3005    /* B */
#define PX_PROP_ENT_COLOR_BYBLOCK 3006    /* B */
#define PX_PROP_ENT_COLOR2_BYLAYER 3007   /* B second colour */
#define PX_PROP_ENT_COLOR2_BYBLOCK 3008   /* B */
#define PX_PROP_ENT_COLOR_ACI 3009        /* I palette index (nearest for RGB colours) */
#define PX_PROP_ENT_COLOR_RGB 3010        /* I 0xRRGGBB */
#define PX_PROP_ENT_COLOR2_ACI 3011       /* I */
#define PX_PROP_ENT_COLOR2_RGB 3012       /* I */
#define PX_PROP_ENT_LAYER 3013            /* H layer (S: by name) */
#define PX_PROP_ENT_LINETYPE 3014         /* H linetype (S: by name) */
#define PX_PROP_ENT_LTSCALE 3015          /* F */
#define PX_PROP_ENT_LINEWIDTH 3016        /* I line width */
#define PX_PROP_ENT_NOSNAP 3021           /* B object snap passes over the entity */
#define PX_PROP_ENT_HIDDEN 3023           /* B not drawn, still listed */
#define PX_PROP_ENT_TYPE 3025             /* I ro entity kind */
#define PX_PROP_ENT_ERASED 3026           /* B erased state (put = pxEntErase) */
#define PX_PROP_ENT_SELECTED 3027         /* B ro */
#define PX_PROP_ENT_BLOCK 3028            /* H ro owning block */
#define PX_PROP_ENT_ELEV 3035             /* F z of the first point */

/* Point */
#define PX_PROP_POINT_X 3102
#define PX_PROP_POINT_Y 3103

/* Line: start x, y, z, end x, y, z */
#define PX_PROP_LINE_X0 3121
#define PX_PROP_LINE_Y0 3122
#define PX_PROP_LINE_Z0 3123
#define PX_PROP_LINE_X1 3124
#define PX_PROP_LINE_Y1 3125
#define PX_PROP_LINE_Z1 3126

/* Circle */
#define PX_PROP_CIRCLE_X 3201
#define PX_PROP_CIRCLE_Y 3202
#define PX_PROP_CIRCLE_R 3204
#define PX_PROP_CIRCLE_FILLED 3205        /* B */

/* Arc: angles in radians, sweep negative = clockwise */
#define PX_PROP_ARC_X 3231
#define PX_PROP_ARC_Y 3232
#define PX_PROP_ARC_R 3234
#define PX_PROP_ARC_START 3235
#define PX_PROP_ARC_SWEEP 3236
#define PX_PROP_ARC_END 3237              /* ro start + sweep */

/* Ellipse */
#define PX_PROP_ELLIPSE_X 3251
#define PX_PROP_ELLIPSE_Y 3252
#define PX_PROP_ELLIPSE_R1 3254           /* major radius */
#define PX_PROP_ELLIPSE_R2 3255           /* minor radius */
#define PX_PROP_ELLIPSE_ROT 3256
#define PX_PROP_ELLIPSE_START 3257
#define PX_PROP_ELLIPSE_SWEEP 3258        /* 0 = full ellipse */

/* Construction line */
#define PX_PROP_XLINE_X 3261
#define PX_PROP_XLINE_Y 3262
#define PX_PROP_XLINE_ANGLE 3263
#define PX_PROP_XLINE_FLAGS 3264          /* I as given at creation */

/* Polyline */
#define PX_PROP_PLINE_FIT 3301            /* I fit type */
#define PX_PROP_PLINE_NVER 3302           /* I ro number of vertices */
#define PX_PROP_PLINE_CLOSED 3310         /* B */
#define PX_PROP_PLINE_FILLED 3311         /* B */
#define PX_PROP_PLINE_WIPEOUT 3312        /* B */
#define PX_PROP_PLINE_AREA 3314           /* F ro enclosed area of the straight outline */

/* Rectangle: centre, size, rotation */
#define PX_PROP_RECT_X 3371
#define PX_PROP_RECT_Y 3372
#define PX_PROP_RECT_WIDTH 3373
#define PX_PROP_RECT_HEIGHT 3374
#define PX_PROP_RECT_ROT 3375
#define PX_PROP_RECT_AREA 3376            /* F ro */

/* Text, kind 110 (kind 111 accepts these too, for the same values) */
#define PX_PROP_TEXT_STYLE 3401           /* H */
#define PX_PROP_TEXT_STRING 3402          /* S */
#define PX_PROP_TEXT_ALIGN 3405           /* I alignment code */
#define PX_PROP_TEXT_ALIGNX 3406          /* F alignment point */
#define PX_PROP_TEXT_ALIGNY 3407
#define PX_PROP_TEXT_HEIGHT 3411          /* F */
#define PX_PROP_TEXT_WIDTH 3412           /* F width factor */
#define PX_PROP_TEXT_ROT 3413             /* F radians */
#define PX_PROP_TEXT_OBLIQUE 3414         /* F radians */
#define PX_PROP_TEXT_EXTENT 3416          /* F ro width of the text as drawn */
#define PX_PROP_TEXT_X 3417               /* F insertion point */
#define PX_PROP_TEXT_Y 3418
#define PX_PROP_TEXT_X2 3419              /* F second point (aligned, fitted) */
#define PX_PROP_TEXT_Y2 3420
#define PX_PROP_TEXT_UPSIDEDOWN 3421      /* B */
#define PX_PROP_TEXT_BACKWARD 3422        /* B */

/* Fitted text, kind 111 */
#define PX_PROP_TEXTB_STYLE 3431          /* H */
#define PX_PROP_TEXTB_TEXT 3432           /* S the text (same value as 3433) */
#define PX_PROP_TEXTB_STRING 3433         /* S */
#define PX_PROP_TEXTB_ALIGN 3435          /* I */
#define PX_PROP_TEXTB_X 3436              /* F insertion point */
#define PX_PROP_TEXTB_Y 3437
#define PX_PROP_TEXTB_HEIGHT 3438         /* F */
#define PX_PROP_TEXTB_SKIP 3439           /* B left out of file exports */
#define PX_PROP_TEXTB_WIDTH 3442          /* F width factor */
#define PX_PROP_TEXTB_ROT 3443            /* F radians */
#define PX_PROP_TEXTB_POS 3444            /* event id only: the window moved the text's insertion point */

/* Multiline text */
#define PX_PROP_MTEXT_STYLE 3451          /* H */
#define PX_PROP_MTEXT_STRING 3452
#define PX_PROP_MTEXT_X 3453
#define PX_PROP_MTEXT_Y 3454
#define PX_PROP_MTEXT_WIDTH 3455          /* F reference width */
#define PX_PROP_MTEXT_ALIGN 3456
#define PX_PROP_MTEXT_ROT 3457
#define PX_PROP_MTEXT_HEIGHT 3458
#define PX_PROP_MTEXT_SPACING 3459        /* F line spacing factor */

/* Block reference */
#define PX_PROP_INSERT_BLOCK 3531         /* H referenced block (text: its name) */
#define PX_PROP_INSERT_X 3532
#define PX_PROP_INSERT_Y 3533
#define PX_PROP_INSERT_SX 3536
#define PX_PROP_INSERT_SY 3537
#define PX_PROP_INSERT_ROT 3540

/* Image reference; width and height 0 at creation mean the image's own size
   in pixels as drawing units (one given: the other keeps the aspect ratio) */
#define PX_PROP_IMAGEREF_IMAGE 3551       /* H */
#define PX_PROP_IMAGEREF_X 3552           /* F lower left corner */
#define PX_PROP_IMAGEREF_Y 3553
#define PX_PROP_IMAGEREF_WIDTH 3556
#define PX_PROP_IMAGEREF_HEIGHT 3557
#define PX_PROP_IMAGEREF_ROT 3560

/* Polyline vertex */
#define PX_PROP_VER_X 5001
#define PX_PROP_VER_Y 5002
#define PX_PROP_VER_Z 5003
#define PX_PROP_VER_WIDTH0 5011           /* start width */
#define PX_PROP_VER_WIDTH1 5012           /* end width */
#define PX_PROP_VER_BULGE 5021

/* ---- Life ------------------------------------------------------------------
 * pxInitialize: remembers the configuration folder (created when missing)
 * and loads the file plug-ins of the program's plug-in folder (see "File
 * plug-ins"). PX_FALSE when already initialised or the folder cannot be
 * made. Drawings can be made without it (no plug-ins then).
 * pxUninitialize: frees every drawing, unloads the plug-ins and forgets the
 * event registrations and engine-wide settings; pxInitialize may follow. */
PX_API PXBOOL pxInitialize(const char* config_folder);
PX_API void pxUninitialize(void);

/* A new drawing with its built-in objects: layer "0" (current), linetypes
   "Continuous", "ByLayer", "ByBlock", text style "Standard" (current),
   dimension style "Standard", the model-space block "*Model_Space" with its
   view, and the paper-space block "*Paper_Space". */
PX_API PXHANDLE pxCreateDrawing(void);
PX_API PXBOOL pxDeleteDrawing(PXHANDLE drawing);
/* Empties the drawing and gives it fresh built-in objects; the two
   further arguments are reserved (pass 0). Old content handles go stale. */
PX_API PXBOOL pxDrwNew(PXHANDLE drawing, int reserved1, int reserved2);

/* ---- Table objects ---------------------------------------------------------
 * Adding an object whose name exists in the drawing (names compare without
 * regard to letter case) fails with 0; so does an empty name.
 * pxDrwAddLayer: color is a colour text other than ByLayer/ByBlock; linetype
 * 0 gives "Continuous". */
PX_API PXHANDLE pxDrwAddLayer(PXHANDLE drawing, const char* name, const char* color,
                              PXHANDLE linetype, int lineweight);
/* pattern: comma-separated dash lengths (positive dash, negative gap, 0 dot);
   bracketed text or shape elements are kept in the pattern text only. */
PX_API PXHANDLE pxDrwAddLinetype(PXHANDLE drawing, const char* name, const char* pattern);
/* font: a font family ("Times New Roman") or a font file ("arial.ttf") */
PX_API PXHANDLE pxDrwAddTextStyle(PXHANDLE drawing, const char* name, const char* font);
PX_API PXHANDLE pxDrwAddDimStyle(PXHANDLE drawing, const char* name);
/* Loads the picture file now (any format of Qt's image readers); 0 when it
   cannot be read. An image of the same name is loaded again from the file
   (its handle and references stay); this is the one add call that does not
   refuse an existing name. */
PX_API PXHANDLE pxDrwAddImage(PXHANDLE drawing, const char* name, const char* file);
PX_API PXHANDLE pxDrwAddBlock(PXHANDLE drawing, const char* name, double base_x, double base_y);

PX_API int pxDrwCountObjects(PXHANDLE drawing, int kind);
PX_API PXHANDLE pxDrwGetFirstObject(PXHANDLE drawing, int kind);
PX_API PXHANDLE pxDrwGetNextObject(PXHANDLE drawing, int kind, PXHANDLE object);
PX_API PXHANDLE pxDrwGetObjectByName(PXHANDLE drawing, int kind, const char* name);
/* By handle text (hexadecimal, any letter case); kinds 1 to 5 */
PX_API PXHANDLE pxDrwGetObjectByIDH(PXHANDLE drawing, int kind, const char* handle_text);
PX_API PXHANDLE pxDrwGetViewByBlock(PXHANDLE drawing, PXHANDLE block);
/* The entity with that id, erased or not; 0 when there is none */
PX_API PXHANDLE pxDrwGetEntByID(PXHANDLE drawing, int id);
/* Derived values (text extents, polyline areas) are always current in the
   engine's data; this call marks the drawing's views for repainting. */
PX_API PXBOOL pxDrwRegenViews(PXHANDLE drawing);

/* ---- Views -------------------------------------------------------------- */
/* All four 0: fit the view to the extents of its block's content (an empty
   block leaves the view as it was). Corners are kept as given. */
PX_API PXBOOL pxViewSetRect(PXHANDLE view, double x0, double y0, double x1, double y1);
PX_API PXBOOL pxViewSetGrid(PXHANDLE view, double x0, double y0, double dx, double dy);

/* ---- Entities ----------------------------------------------------------------
 * Each creation returns the new entity (on top of its block, on the
 * drawing's current layer, colour and linetype ByLayer) and raises the
 * entity-added event; 0 when the block handle is wrong or an argument is
 * out of range (not a finite number, a negative radius, size or height, an
 * unknown alignment code). */
PX_API PXHANDLE pxBlockAddPoint(PXHANDLE block, double x, double y);
PX_API PXHANDLE pxBlockAddLine(PXHANDLE block, double x0, double y0, double x1, double y1);
PX_API PXHANDLE pxBlockAddPolyline(PXHANDLE block, int fit_type, PXBOOL closed, PXBOOL filled);
PX_API PXHANDLE pxBlockAddCircle(PXHANDLE block, double x, double y, double radius, PXBOOL filled);
PX_API PXHANDLE pxBlockAddArc(PXHANDLE block, double x, double y, double radius,
                              double start, double sweep);
PX_API PXHANDLE pxBlockAddEllipse(PXHANDLE block, double x, double y, double major_radius,
                                  double minor_radius, double rotation, double start,
                                  double sweep);
PX_API PXHANDLE pxBlockAddRect(PXHANDLE block, double center_x, double center_y, double width,
                               double height, double rotation);
PX_API PXHANDLE pxBlockAddText2(PXHANDLE block, const char* text, double x, double y, int align,
                                double height, double width_factor, double rotation,
                                double oblique);
PX_API PXHANDLE pxBlockAddTextWin2(PXHANDLE block, const char* text, double x, double y,
                                   int align, double height, double width_factor,
                                   double rotation, double oblique);
PX_API PXHANDLE pxBlockAddMText(PXHANDLE block, const char* text, double x, double y,
                                double width, int align, double rotation, double height,
                                double line_spacing);
/* Refused when the referenced block is the block itself or holds (through
   nested references) a reference to it. */
PX_API PXHANDLE pxBlockAddBlockRef(PXHANDLE block, PXHANDLE referenced, double x, double y,
                                   double scale, double rotation);
PX_API PXHANDLE pxBlockAddXline(PXHANDLE block, double x, double y, double angle, int flags);
PX_API PXHANDLE pxBlockAddImageRef(PXHANDLE block, PXHANDLE image, double x, double y,
                                   double width, double height);

/* Polyline vertices. pxPlineAddVer appends when after is 0, else inserts
   after that vertex; returns the new vertex. pxPlineGetVer: by 0-based
   index. A deleted vertex's handle goes stale. */
PX_API PXHANDLE pxPlineAddVer(PXHANDLE polyline, PXHANDLE after, double x, double y);
PX_API PXHANDLE pxPlineGetFirstVer(PXHANDLE polyline);
PX_API PXHANDLE pxPlineGetNextVer(PXHANDLE polyline, PXHANDLE vertex);
PX_API PXHANDLE pxPlineGetVer(PXHANDLE polyline, int index);
PX_API PXBOOL pxPlineDeleteVer(PXHANDLE polyline, PXHANDLE vertex);

/* erase PX_TRUE erases (the entity leaves listings and the selection),
   PX_FALSE brings it back on top; a change raises the entity-property
   event with PX_PROP_ENT_ERASED. */
PX_API PXBOOL pxEntErase(PXHANDLE entity, PXBOOL erase);
PX_API PXBOOL pxEntToTop(PXHANDLE entity);
PX_API PXBOOL pxEntToBottom(PXHANDLE entity);

/* Listing in stacking order, bottom first */
PX_API PXHANDLE pxBlockGetFirstEnt(PXHANDLE block);
PX_API PXHANDLE pxBlockGetNextEnt(PXHANDLE block, PXHANDLE entity);

/* ---- Selection ---------------------------------------------------------------
 * The selection of a block lists entities in the order they were selected.
 * pxBlockSelectEnt: select PX_TRUE adds, PX_FALSE removes; entity 0 clears
 * the selection. Erased entities cannot be selected. A call that changes
 * the selection raises the selection event (mode PX_SEL_PROGRAM, new count). */
PX_API PXBOOL pxBlockSelectEnt(PXHANDLE block, PXHANDLE entity, PXBOOL select);
PX_API PXBOOL pxBlockUnselect(PXHANDLE block);
PX_API PXHANDLE pxBlockGetFirstSel(PXHANDLE block);
PX_API PXHANDLE pxBlockGetNextSel(PXHANDLE block, PXHANDLE entity);

/* ---- Properties ---------------------------------------------------------------
 * Fail (0 / PX_FALSE, nothing changed) for a wrong handle, an id the object
 * does not have, a value type that does not convert, a read-only property
 * or a value out of range. A put that changes an entity's value raises the
 * entity-property event with the property id; vertex puts raise none. */
PX_API int pxPropGetInt(PXHANDLE object, int prop);
PX_API double pxPropGetFloat(PXHANDLE object, int prop);
PX_API PXBOOL pxPropGetBool(PXHANDLE object, int prop);
PX_API int pxPropGetStr(PXHANDLE object, int prop, char* buffer, int size);
PX_API PXHANDLE pxPropGetHandle(PXHANDLE object, int prop);
PX_API PXBOOL pxPropPutInt(PXHANDLE object, int prop, int value);
PX_API PXBOOL pxPropPutFloat(PXHANDLE object, int prop, double value);
PX_API PXBOOL pxPropPutBool(PXHANDLE object, int prop, PXBOOL value);
PX_API PXBOOL pxPropPutStr(PXHANDLE object, int prop, const char* value);
PX_API PXBOOL pxPropPutHandle(PXHANDLE object, int prop, PXHANDLE value);

/* ---- The drawing window (libplanix.so with Qt Widgets) ---------------------------
 * A drawing window is a QWidget: parent is the QWidget* it lives in (not
 * null); a QApplication must exist. The window is deleted with its parent,
 * and its handle then goes stale. It shows the view chosen with
 * pxWndSelectView: the view's rectangle (PX_PROP_VIEW_X0 ..) fitted into
 * the window, centred; zooming and panning in the window change that
 * rectangle. Mouse and key events go to the registered handlers first
 * (coordinates in drawing units); a veto skips the window's own handling.
 *
 * Mouse and keys: wheel zooms at the cursor, the middle button pans, a
 * left click selects (Shift adds, Ctrl toggles), a drag from left to right
 * selects what lies wholly inside, from right to left what it touches;
 * the grips of selected lines, polylines, rectangles and texts can be
 * dragged (grip-moved event; polylines and rectangles also entity-moved
 * with the grip's displacement, texts the entity-property event with
 * PX_PROP_TEXTB_POS). Delete erases the selection, Esc ends a command or
 * clears the selection, F2 ortho, F3 object snap, F7 grid, F9 snap to the
 * grid. A right click outside a command opens the menu of the file
 * plug-ins (import as underlay, export).
 *
 * Line widths (PX_PROP_ENT_LINEWIDTH, else the layer's line weight) are
 * hundredths of a drawing unit, at least one pixel; linetype dashes are
 * drawing units times the drawing's and the entity's linetype scale. */
PX_API PXHANDLE pxCreateWindow(void* parent, int x, int y, int width, int height);
PX_API PXBOOL pxWndSelectView(PXHANDLE window, PXHANDLE view);
PX_API PXBOOL pxWndResize(PXHANDLE window, int width, int height);
PX_API PXBOOL pxGetClientSize(PXHANDLE window, int* width, int* height);
/* Repaints from the drawing's current content. */
PX_API PXBOOL pxWndRedraw(PXHANDLE window);
PX_API PXBOOL pxWndSetFocus(PXHANDLE window);
/* Shows the rectangle (drawing units, any corner order); PX_FALSE for a
   rectangle without area or without a view in the window. */
PX_API PXBOOL pxWndZoomRect(PXHANDLE window, double x0, double y0, double x1, double y1);
/* The topmost shown entity within a few pixels of the point (drawing
   units); 0 when none. */
PX_API PXHANDLE pxWndGetEntByPoint(PXHANDLE window, double x, double y);
/* Runs a built-in command and returns when the user ends it (Esc, Enter or
   a right click; copy and move end after their destination point), the
   window's events running meanwhile:
     PX_CMD_LINE: two points per line, repeated;
     PX_CMD_POLYLINE: points by click, closed by clicking the first point
         again (not added twice) or by Enter/right click; at least three points;
     PX_CMD_RECT: two corners per rectangle, repeated;
     PX_CMD_COPY: base point and destination; one entity-added event per copy,
         in the order of the selection;
     PX_CMD_MOVE: base point and destination; the entity-moved event with the
         displacement per selected entity;
     PX_CMD_ZOOM_ALL: zoom to the whole drawing (returns at once).
   Each finished entity raises the entity-added event; a veto of it ends the
   command. Copy and move with nothing selected return at once. PX_FALSE for
   an unknown command, while another command runs, or without a view. */
#define PX_CMD_LINE 202
#define PX_CMD_POLYLINE 205
#define PX_CMD_RECT 207
#define PX_CMD_COPY 306
#define PX_CMD_MOVE 308
#define PX_CMD_ZOOM_ALL 403
PX_API PXBOOL pxWndExeCommand(PXHANDLE window, int command);

/* ---- Events --------------------------------------------------------------------
 * Mouse coordinates are drawing units; button 1 left, 2 right, 3 middle;
 * keys are Qt key codes, modifiers Qt keyboard modifier bits. */
typedef void (*PXEVENT_ADDENTITY)(void* user, PXHANDLE drawing, PXHANDLE entity);
typedef void (*PXEVENT_ENTMOVE)(void* user, PXHANDLE drawing, PXHANDLE entity, double dx,
                                double dy);
typedef void (*PXEVENT_ENTPROP)(void* user, PXHANDLE drawing, PXHANDLE entity, int prop);
typedef void (*PXEVENT_GRIPMOVE)(void* user, PXHANDLE drawing, PXHANDLE entity, int grip,
                                 double x, double y);
/* The selection event's mode: how the selection changed. */
#define PX_SEL_PROGRAM 0 /* by API calls, erasing, or Esc in the window */
#define PX_SEL_PICK 1    /* a click with the mouse in the window */
#define PX_SEL_WINDOW 2  /* a window or crossing rectangle dragged in the window */
typedef void (*PXEVENT_SELECTION)(void* user, PXHANDLE drawing, int mode, int count);
typedef void (*PXEVENT_MOUSE)(void* user, PXHANDLE window, int button, int modifiers, double x,
                              double y);
typedef void (*PXEVENT_KEY)(void* user, PXHANDLE window, int key, int modifiers);

PX_API void pxOnEventAddEntity(PXEVENT_ADDENTITY handler, void* user);
PX_API void pxOnEventEntMove(PXEVENT_ENTMOVE handler, void* user);
PX_API void pxOnEventEntProp(PXEVENT_ENTPROP handler, void* user);
PX_API void pxOnEventGripMove(PXEVENT_GRIPMOVE handler, void* user);
PX_API void pxOnEventSelection(PXEVENT_SELECTION handler, void* user);
PX_API void pxOnEventMouseDown(PXEVENT_MOUSE handler, void* user);
PX_API void pxOnEventMouseUp(PXEVENT_MOUSE handler, void* user);
PX_API void pxOnEventMouseMove(PXEVENT_MOUSE handler, void* user);
PX_API void pxOnEventMouseDblClk(PXEVENT_MOUSE handler, void* user);
PX_API void pxOnEventKeyDown(PXEVENT_KEY handler, void* user);
/* Called by a handler: nonzero vetoes the default action of the event being
   delivered. Outside a handler it does nothing. */
PX_API void pxEventReturnCode(int code);

/* ---- File plug-ins -------------------------------------------------------------
 * pxInitialize scans the program's plug-in folder: "plugins" next to the
 * running executable, then "plugins" next to the engine library itself (an
 * installed engine's plug-ins), then, for a program that runs from the build
 * tree, the build tree's plug-in folder; never the working directory. Each "*.pxplug" file there is opened with dlopen and
 * kept only when it carries the plug-in marker (PX_DECLARE_PLUGIN below)
 * and exports the entry points Addin_CountIfaces, Addin_GetIType,
 * Addin_GetIName, Addin_GetFileExt, Addin_Import, Addin_Export and
 * Addin_LoadOptions; Addin_LoadOptions is called with the configuration
 * folder. Other files are skipped and listed with the reason.
 *
 * The interfaces of all loaded plug-ins are numbered 0 .. count-1 in load
 * order (files by name, interfaces by their own index). */
PX_API int pxPluginCount(void);
PX_API int pxPluginGetFile(int plugin, char* buffer, int size);
PX_API int pxPluginSetOption(int plugin, const char* key, const char* value);
/* Shows the plug-in's own options dialog (parent: a native window or null);
   returns what Addin_DlgOptions returns, 0 when it has none. */
PX_API int pxPluginShowOptions(int plugin, void* parent);
PX_API int pxPluginSkippedCount(void);
PX_API int pxPluginSkippedFile(int index, char* buffer, int size);
PX_API int pxPluginSkippedReason(int index, char* buffer, int size);

PX_API int pxIfaceCount(void);
PX_API int pxIfaceGetType(int iface); /* PX_IFACE_IMPORT, PX_IFACE_EXPORT, 0 */
PX_API int pxIfaceGetPlugin(int iface); /* the plug-in index; -1 for a wrong interface */
PX_API int pxIfaceGetName(int iface, char* buffer, int size);
PX_API int pxIfaceGetDescription(int iface, char* buffer, int size);
PX_API int pxIfaceGetFileExt(int iface, char* buffer, int size);
PX_API int pxIfaceGetFilter(int iface, char* buffer, int size);
/* The first interface of that type whose extension equals ext (without
   the dot, any letter case); -1 when there is none. */
PX_API int pxIfaceFind(int type, const char* ext);
/* Import reads file into drawing; export writes drawing to file. PX_FALSE
   for a wrong interface (or one of the other type), a wrong drawing, or
   when the plug-in reports failure. */
PX_API PXBOOL pxIfaceImport(int iface, PXHANDLE drawing, const char* file);
PX_API PXBOOL pxIfaceExport(int iface, PXHANDLE drawing, const char* file);

/* ---- Writing a plug-in -----------------------------------------------------------
 * A plug-in is a shared library named "*.pxplug" that links libplanix.so,
 * places PX_DECLARE_PLUGIN(); in one source file at file scope (it defines
 * the exported marker symbol planix_plugin holding the text
 * "PLANIX_PLUGIN"), and exports these functions with C linkage. Texts are
 * UTF-8; the buffers of Addin_GetIName and Addin_GetFileExt hold
 * PX_ADDIN_TEXT_MAX bytes each. Import and export get the drawing handle
 * and work through this API only; the extra arguments are 0. */
#define PX_ADDIN_TEXT_MAX 256
#define PX_PLUGIN_MARKER_SYMBOL "planix_plugin"
#define PX_PLUGIN_MARKER_TEXT "PLANIX_PLUGIN"
#ifdef __cplusplus
#define PX_PLUGIN_LINKAGE extern "C"
#else
#define PX_PLUGIN_LINKAGE
#endif
#define PX_DECLARE_PLUGIN()                                                 \
    PX_PLUGIN_LINKAGE __attribute__((visibility("default"))) const char \
        planix_plugin[] = PX_PLUGIN_MARKER_TEXT

typedef int (*PX_ADDIN_COUNTIFACES)(void);
typedef int (*PX_ADDIN_GETITYPE)(int index);
typedef void (*PX_ADDIN_GETINAME)(int index, char* name, char* description, char* author);
typedef void (*PX_ADDIN_GETFILEEXT)(int index, char* extension, char* filter);
typedef int (*PX_ADDIN_IMPORT)(int index, PXHANDLE drawing, const char* file, int extra1,
                               int extra2);
typedef int (*PX_ADDIN_EXPORT)(int index, PXHANDLE drawing, const char* file, int extra1,
                               int extra2, int extra3, int extra4);
typedef void (*PX_ADDIN_LOADOPTIONS)(const char* config_folder);
typedef int (*PX_ADDIN_DLGOPTIONS)(void* parent);        /* optional */
typedef int (*PX_ADDIN_SETOPTION)(const char* key, const char* value); /* optional */

#ifdef __cplusplus
}
#endif

#endif /* PLANIX_H */
