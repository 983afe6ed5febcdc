<!DOCTYPE html>
<html>
<head><title>Nice, France - Day 5 - Stand-in Weather</title></head>
<body>
<div class="hdr"><a href="/m/Default.aspx">Home</a> &gt; Nice, France</div>
<div id="ctl00_Date">Day 5</div>
<div class="icon"><img src="/m/images/icons/12.png" alt=""></div>
<div class="row"><b>High</b>: 16°C</div>
<div class="row"><b>RealFeel</b>: 16°C</div>
<div class="row"><b>Wind</b>: SE 8 km/h</div>
<div class="row"><b>Gusts</b>: 40 km/h</div>
<div class="row"><b>Precipitation</b>: 2 mm</div>
<div class="row"><b>Rain</b>: 2 mm</div>
<div class="row"><b>Snow</b>: 0 cm</div>
<div class="row"><b>UV Index</b> <img src="/m/images/Bars/5/5.png" alt=""></div>
<div class="sun"><span id="ctl00_Sunrise">: 6:36 AM</span>
<span id="ctl00_SunsetN">: 6:54 PM</span></div>
<div class="nav"><a href="details6.aspx">Next day</a></div>
</body>
</html>
