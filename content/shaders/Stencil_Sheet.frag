// A stencil's visible sheet: thin tinted plastic over a disc of radius _Sheet_Radius (in the quad's uv
// units), with the openings (the sprite's alpha above one half, as the mask cuts them) left open, a
// light line along every cut edge and the sheet's rim, and a soft gloss across it.
uniform vec4 _BaseColor;
uniform vec4 _Edge_Color;
uniform float _Sheet_Radius;
uniform sampler2D _MainTex;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec2 p = v_Uv - 0.5;
    float r = length(p);
    float w = max(fwidth(r), 1e-4);
    float sheet = 1.0 - smoothstep(_Sheet_Radius - w, _Sheet_Radius + w, r);
    if (sheet <= 0.0) discard;
    float hole = texture(_MainTex, v_Uv).a;
    float fw = max(fwidth(hole), 1e-3);
    float open = smoothstep(0.5 - fw, 0.5 + fw, hole);
    float cut = 1.0 - clamp(abs(hole - 0.5) / (fw * 2.0), 0.0, 1.0);
    float rim = smoothstep(_Sheet_Radius - 0.014, _Sheet_Radius - 0.006, r);
    float band = p.x + p.y;
    float gloss = (1.0 - smoothstep(0.0, 0.06, abs(band - 0.16))) * 0.22 +
                  (1.0 - smoothstep(0.0, 0.02, abs(band - 0.26))) * 0.18;
    vec3 color = mix(_BaseColor.rgb, vec3(1.0), gloss);
    color = mix(color, _Edge_Color.rgb, clamp(cut + rim, 0.0, 1.0));
    float a = max((1.0 - open) * (_BaseColor.a + gloss), max(cut, rim) * _Edge_Color.a);
    o_Color = vec4(color, clamp(a * sheet, 0.0, 1.0)) * v_Color;
}
